// velmora-refserver: the reference peers with their demo data on loopback.
//   velmora-refserver --demo --data DIR [--api-port 8889] [--stats-port 8086] [--partner-port 8890]
//                     [--wifi-time-port 8888] [--wifi-popup-port 8080]

#include "RefServer/PushRegistrar.h"
#include "RefServer/RefServer.h"

#include "Platform/Foundation/PrivateFiles.h"
#include "Platform/Foundation/Paths.h"

#include <csignal>
#include <signal.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <malloc.h>
#include <string>

namespace {

void usage()
{
    std::cerr << "usage: velmora-refserver --demo --data DIR [--api-port N] [--stats-port N] [--partner-port N]"
                 " [--wifi-time-port N] [--wifi-popup-port N]\n";
}

bool readPort(const char* text, int& port)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 65535)
        return false;
    port = static_cast<int>(value);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A burst grows the listeners to many workers, and with an allocator arena
    // per thread the memory freed after it stays scattered over them; with
    // two arenas the process returns to its idle size when the workers end.
    mallopt(M_ARENA_MAX, 2);
    // Its database holds sign-in codes and students, its uploads their pictures.
    foundation::createFilesPrivately();
    // The peer of Velmora: it reads the same settings file and environment variables.
    foundation::Paths::setAppName("velmora");
    refserver::RefServerOptions options;
    options.apiPort = 8889;
    options.statsPort = 8086;
    options.partnerPort = 8890;
    options.wifiTimePort = 8888;
    options.wifiPopupPort = 8080;
    bool demo = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--demo") {
            demo = true;
        } else if (arg == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--api-port" && hasValue && readPort(argv[i + 1], options.apiPort)) {
            ++i;
        } else if (arg == "--stats-port" && hasValue && readPort(argv[i + 1], options.statsPort)) {
            ++i;
        } else if (arg == "--partner-port" && hasValue && readPort(argv[i + 1], options.partnerPort)) {
            ++i;
        } else if (arg == "--wifi-time-port" && hasValue && readPort(argv[i + 1], options.wifiTimePort)) {
            ++i;
        } else if (arg == "--wifi-popup-port" && hasValue && readPort(argv[i + 1], options.wifiPopupPort)) {
            ++i;
        } else {
            usage();
            return 2;
        }
    }
    if (!demo || options.dataDir.empty()) {
        usage();
        return 2;
    }

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    foundation::makePrivate(options.dataDir);

    // Wait for the end signal on this thread; the listeners' threads must not take it.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    sigaddset(&endSignals, SIGINT);
    sigaddset(&endSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &endSignals, nullptr);

    refserver::RefServer server(options);
    if (!server.start()) {
        std::cerr << "velmora-refserver: " << server.error() << "\n";
        return 1;
    }
    // The push-token registrar is optional for the demo: a busy port only loses the token reports.
    refserver::PushRegistrar registrar;
    const bool registrarUp = registrar.start(refserver::PushRegistrar::defaultPort());
    if (!registrarUp)
        std::cerr << "velmora-refserver: push-token registrar not started: " << registrar.error() << "\n";

    std::cout << "velmora-refserver: demo data in " << options.dataDir.string() << "\n"
              << "  API server            " << server.apiRoot() << "\n"
              << "  statistics collector  " << server.statsUrl() << "\n"
              << "  partner host          " << server.partnerBaseUrl() << "/\n"
              << "  WiFi-time query       " << server.wifiTimeBaseUrl() << "/\n"
              << "  WiFi time pop-up      " << server.wifiPopupBaseUrl() << "/\n";
    if (registrarUp)
        std::cout << "  push-token registrar  udp 127.0.0.1:" << registrar.port() << "\n";
    std::cout << std::flush;

    int received = 0;
    sigwait(&endSignals, &received);
    registrar.stop();
    server.stop();
    return 0;
}

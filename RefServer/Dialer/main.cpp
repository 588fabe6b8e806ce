// velmora-authserver: the reference dialer authentication server for demos.
//   velmora-authserver [--address 127.0.0.1] [--port 28888] [--gateway-port 28889]
//                      [--account NAME:PASSWORD]... [--pc-code-picture FILE]
// --pc-code-picture writes a valid PC dialer code as a QR picture (PNG), as a
// PC dialer shows it. Accepted dials, logouts and PC hand-offs are printed.
// Serves until killed, with the campus network's gateway for the app's outside
// probes (CAMPUS_GATEWAY) beside it. Passwords are never printed.

#include "RefServer/Dialer/AuthServer.h"
#include "RefServer/Dialer/CredentialCheck.h"
#include "RefServer/Qr/QrPicture.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

namespace {
// Written only by the signal handler; as a volatile sig_atomic_t it is safe to set there and is
// read again after each pause.
volatile std::sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }
}

int main(int argc, char** argv)
{
    authserver::Options options;
    options.port = 28888;
    options.gatewayPort = 28889;
    std::vector<std::pair<std::string, std::string>> accounts;
    std::string codePicture;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Every option takes a value, so a known flag given as the last argument falls through to
        // the usage message and exit code 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--address" && hasValue) {
            options.address = argv[++i];
        } else if (arg == "--port" && hasValue) {
            // atoi gives 0 for text that is not a number, and the cast keeps the value modulo
            // 65536: "70000" becomes 4464.
            options.port = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (arg == "--gateway-port" && hasValue) {
            options.gatewayPort = static_cast<std::uint16_t>(std::atoi(argv[++i]));
        } else if (arg == "--pc-code-picture" && hasValue) {
            codePicture = argv[++i];
        } else if (arg == "--account" && hasValue) {
            const std::string pair = argv[++i];
            // The split is at the first colon, so a password may contain colons: "a:b:c" gives the
            // name "a" and the password "b:c".
            const auto colon = pair.find(':');
            if (colon == std::string::npos) {
                std::fprintf(stderr, "--account wants NAME:PASSWORD\n");
                return 2;
            }
            accounts.emplace_back(pair.substr(0, colon), pair.substr(colon + 1));
        } else {
            std::fprintf(stderr, "usage: %s [--address 127.0.0.N] [--port N] [--gateway-port N] [--account NAME:PASSWORD]... [--pc-code-picture FILE]\n", argv[0]);
            return 2;
        }
    }
    // A plain prefix test on the text: any address not beginning with "127." ends the program with
    // exit code 2 before anything is written.
    if (options.address.rfind("127.", 0) != 0) {
        std::fprintf(stderr, "the reference server listens on loopback (127.0.0.0/8) only\n");
        return 2;
    }
    // The picture is written before the server starts, and a failure exits with code 1 without
    // serving.
    if (!codePicture.empty() && !refserver::writeQrPicture(authserver::makePcDialerCode(), codePicture)) {
        std::fprintf(stderr, "cannot write the PC dialer code picture %s\n", codePicture.c_str());
        return 1;
    }
    // Flushed after each event so that a reader on a pipe sees it at once.
    options.onEvent = [](const std::string& event) {
        std::printf("%s\n", event.c_str());
        std::fflush(stdout);
    };
    authserver::AuthServer server(options);
    for (const auto& [name, password] : accounts)
        server.addAccount(name, password);
    // The demo account exists only when no --account was given, which is why the count printed
    // below shows 1 in that case.
    if (accounts.empty())
        server.addAccount("demo", "demo123");
    if (!server.start()) {
        std::fprintf(stderr, "cannot listen on %s:%u\n", options.address.c_str(), options.port);
        return 1;
    }
    std::printf("dialer authentication server on %s:%u (%zu accounts), gateway on port %u\n", options.address.c_str(),
                server.port(), accounts.empty() ? std::size_t(1) : accounts.size(), server.gatewayPort());
    if (!codePicture.empty())
        std::printf("PC dialer code picture: %s\n", codePicture.c_str());
    std::fflush(stdout);
    // Handlers are set only after start succeeds; a signal before that ends the process the
    // default way.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // pause returns after any caught signal, and the loop checks the flag again, so only SIGINT or
    // SIGTERM leads on to stop.
    while (!g_stop)
        pause();
    server.stop();
    return 0;
}

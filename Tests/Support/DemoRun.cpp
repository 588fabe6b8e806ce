#include "Tests/Support/DemoRun.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

extern char** environ;

namespace testsupport {

namespace fs = std::filesystem;

namespace {

sockaddr_in loopback(int port)
{
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    return address;
}

int freePort(int type = SOCK_STREAM)
{
    const int fd = ::socket(AF_INET, type, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

std::string localUrl(int port) { return "http://127.0.0.1:" + std::to_string(port); }

bool accepting(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// A program of this build with its standard output in `log`; 0 when it could not start.
pid_t spawn(const char* program, std::vector<std::string> args, const std::string& log)
{
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv.data(), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits until `ready` holds; a sanitized server on a busy machine can take
// several seconds to listen, and one that has exited never will, so an exit
// clears `pid`.
template<class Ready>
bool waitUntilReady(pid_t& pid, Ready ready)
{
    for (int i = 0; pid && i < 600 && !ready(); ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            pid = 0;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return pid > 0 && ready();
}

void end(pid_t pid)
{
    if (pid > 0) {
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
}

} // namespace

std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

DemoRun::~DemoRun()
{
    end(m_authPid);
    end(m_pid);
}

bool DemoRun::startServer()
{
    if (m_pid > 0)
        return accepting(m_api);
    m_api = freePort();
    m_stats = freePort();
    m_partner = freePort();
    m_wifiTime = freePort();
    m_wifiPopup = freePort();
    m_pid = spawn(VELMORA_REFSERVER,
                  { "--demo", "--data", serverData().string(), "--api-port", std::to_string(m_api), "--stats-port",
                    std::to_string(m_stats), "--partner-port", std::to_string(m_partner), "--wifi-time-port",
                    std::to_string(m_wifiTime), "--wifi-popup-port", std::to_string(m_wifiPopup) },
                  serverData().string() + ".log");
    return waitUntilReady(m_pid, [this] { return accepting(m_api) && accepting(m_wifiTime); });
}

bool DemoRun::startWifiPeers()
{
    if (m_authPid > 0)
        return fs::exists(pcCodePicture());
    m_dialer = freePort(SOCK_DGRAM);
    m_gateway = freePort(SOCK_DGRAM);
    m_authPid = spawn(VELMORA_AUTHSERVER,
                      { "--port", std::to_string(m_dialer), "--gateway-port", std::to_string(m_gateway),
                        "--pc-code-picture", pcCodePicture().string() },
                      (work() / "authserver.log").string());
    // The picture is written once the server listens.
    return waitUntilReady(m_authPid, [this] { return fs::exists(pcCodePicture()); });
}

std::string DemoRun::wifiPeerEvents() const { return readFile(work() / "authserver.log"); }

ScriptOutcome DemoRun::run(const std::string& script) const
{
    const fs::path scriptPath = work() / "script.txt", out = work() / "out.txt", err = work() / "err.txt";
    std::ofstream(scriptPath) << script;
    const std::string command = "cd '" + work().string()
        + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER VELMORA_API_BASE_URL=" + localUrl(m_api)
        + " VELMORA_STATS_URL=" + localUrl(m_stats) + "/Gather VELMORA_PARTNER_HOST=" + localUrl(m_partner)
        + " VELMORA_WIFI_TIME_URL=" + localUrl(m_wifiTime) + " VELMORA_WIFI_TIME_POPUP_URL=" + localUrl(m_wifiPopup)
        + (m_authPid > 0 ? " VELMORA_DIALER_PORT=" + std::to_string(m_dialer)
                   + " VELMORA_CAMPUS_GATEWAY=127.0.0.1:" + std::to_string(m_gateway)
                         : std::string())
        + " '" VELMORA_BINARY "' --data-dir '" + data().string() + "' --headless --script '" + scriptPath.string()
        + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err) };
}

void DemoRun::writePreferences(const std::string& moreKeys) const
{
    const fs::path preferences = data() / "Library" / "Preferences";
    fs::create_directories(preferences);
    std::ofstream(preferences / "velmora.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>"
           "<key>vierson</key><integer>20150707</integer>"
           "<key>everLaunched</key><true/>"
           "<key>first</key><true/>"
        << moreKeys << "</dict></plist>\n";
}

std::string DemoRun::closeStartAlert() const
{
    const auto probe = run("wait 4\nalert\n");
    EXPECT_EQ(probe.status, 0) << probe.err;
    if (probe.out.rfind("title:", 0) != 0)
        return {};
    return probe.out.find("取消") != std::string::npos ? "tapalert 取消\n" : "tapalert 确定\n";
}

} // namespace testsupport

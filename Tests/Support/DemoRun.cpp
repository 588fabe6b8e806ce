#include "Tests/Support/DemoRun.h"
#include "Tests/Support/HangGuard.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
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

// Only for the push registrar, whose port comes from a setting that takes no 0:
// another program may take it before the server does, and then only the
// reports that no test reads go astray.
int freeUdpPort()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// The ports ./run's servers take when given none.
constexpr int kDefaultTcpPorts[] = { 8889, 8086, 8890, 8888, 8080 };
constexpr int kDefaultUdpPorts[] = { 8081, 28888, 28889 };

// Whether some program holds this loopback UDP port.
bool udpPortHeld(int port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopback(port);
    const bool held = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == EADDRINUSE;
    ::close(fd);
    return held;
}

bool accepting(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in address = loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The port a server's start-up listing gives after `label` ("<label> ...127.0.0.1:<port>"),
// once the line is whole; 0 before.
int listedPort(const std::string& listing, const std::string& label)
{
    const auto at = listing.find(label);
    const auto end = at == std::string::npos ? at : listing.find('\n', at);
    const auto host = at == std::string::npos ? at : listing.find("127.0.0.1:", at);
    if (end == std::string::npos || host == std::string::npos || host > end)
        return 0;
    return std::atoi(listing.c_str() + host + std::strlen("127.0.0.1:"));
}

// A program of this build with its standard output in `log` and `moreEnvironment`
// ("NAME=value") added to this process's; 0 when it could not start. It ends
// with this process, however that ends: a test program killed at a hang or by
// a stress run's limit leaves no server behind on its ports.
pid_t spawn(const char* program, std::vector<std::string> args, const std::string& log,
            std::vector<std::string> moreEnvironment = {})
{
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (char** entry = environ; *entry; ++entry)
        envp.push_back(*entry);
    for (auto& assignment : moreEnvironment)
        envp.push_back(assignment.data());
    envp.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid != 0)
        return std::max(pid, pid_t { 0 });
    // Only calls that are safe after a fork from here on. The signal comes
    // when the thread that forked ends; tests start servers on their main thread.
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent)
        ::_exit(127);
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (out < 0 || ::dup2(out, STDOUT_FILENO) < 0)
        ::_exit(127);
    ::execve(program, argv.data(), envp.data());
    ::_exit(127);
}

// Waits until `ready` holds; a sanitized server on a busy machine can take
// several seconds to listen, and one that has exited never will, so an exit
// clears `pid`.
template<class Ready>
bool waitUntilReady(pid_t& pid, Ready ready)
{
    const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
    while (pid && !ready() && std::chrono::steady_clock::now() < deadline) {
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
    m_pushRegistrar = freeUdpPort();
    // The listeners take ports the system picks as they bind (a port picked
    // here and passed on could be taken by another program in between), and
    // the server lists them once all listen. Its push registrar, which has no
    // option of its own, is placed by the setting.
    const std::string log = serverData().string() + ".log";
    m_pid = spawn(VELMORA_REFSERVER,
                  { "--demo", "--data", serverData().string(), "--api-port", "0", "--stats-port", "0",
                    "--partner-port", "0", "--wifi-time-port", "0", "--wifi-popup-port", "0" },
                  log, { "VELMORA_PUSH_REGISTRAR=" + pushRegistrar() });
    return waitUntilReady(m_pid, [this, log] {
        const std::string listing = readFile(log);
        m_api = listedPort(listing, "API server");
        m_stats = listedPort(listing, "statistics collector");
        m_partner = listedPort(listing, "partner host");
        m_wifiTime = listedPort(listing, "WiFi-time query");
        m_wifiPopup = listedPort(listing, "WiFi time pop-up");
        return m_api && m_stats && m_partner && m_wifiTime && m_wifiPopup;
    });
}

bool DemoRun::startWifiPeers()
{
    if (m_authPid > 0)
        return fs::exists(pcCodePicture());
    // Ports the system picks as the server binds, from its start line, which
    // comes once both listen (after the picture).
    m_authPid = spawn(VELMORA_AUTHSERVER,
                      { "--port", "0", "--gateway-port", "0", "--pc-code-picture", pcCodePicture().string() },
                      (work() / "authserver.log").string());
    return waitUntilReady(m_authPid, [this] {
        const std::string start = wifiPeerEvents();
        m_dialer = listedPort(start, "dialer authentication server on");
        const auto gateway = start.find("gateway on port ");
        m_gateway = gateway == std::string::npos || start.find('\n', gateway) == std::string::npos
            ? 0
            : std::atoi(start.c_str() + gateway + std::strlen("gateway on port "));
        return m_dialer && m_gateway;
    });
}

std::string DemoRun::pushRegistrar() const { return "127.0.0.1:" + std::to_string(m_pushRegistrar); }

std::string DemoRun::wifiPeerEvents() const { return readFile(work() / "authserver.log"); }

ScriptOutcome DemoRun::run(const std::string& script) const
{
    const fs::path scriptPath = work() / "script.txt", out = work() / "out.txt", err = work() / "err.txt";
    std::ofstream(scriptPath) << script;
    // Peers this run has not started are held closed.
    auto peers = Peers::closed(m_closed);
    if (m_pid > 0) {
        peers.api = loopbackUrl(m_api);
        peers.stats = loopbackUrl(m_stats) + "/Gather";
        peers.partner = loopbackUrl(m_partner);
        peers.wifiTime = loopbackUrl(m_wifiTime);
        peers.wifiPopup = loopbackUrl(m_wifiPopup);
        peers.pushRegistrar = pushRegistrar();
    }
    if (m_authPid > 0) {
        peers.dialerPort = m_dialer;
        peers.campusGateway = "127.0.0.1:" + std::to_string(m_gateway);
    }
    const std::string command = "cd '" + work().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
        + peerEnvironment(peers) + " '" VELMORA_BINARY "' --data-dir '" + data().string() + "' --headless --script '"
        + scriptPath.string() + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    // A script runs for as long as it says (the tour's for minutes): ctest's
    // limit, not the hang guard, bounds it.
    const int raw = std::system(command.c_str());
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err) };
}

DemoServersOnDefaultPorts::DemoServersOnDefaultPorts()
{
    // Copies of this program side by side each look for free default ports
    // and then start on them: one copy at a time does, the others find the
    // ports held as they would beside ./run.
    const auto lockPath = fs::temp_directory_path() / "velmora-demo-default-ports.lock";
    m_portsLock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (m_portsLock >= 0 && ::flock(m_portsLock, LOCK_EX | LOCK_NB) != 0) {
        m_taken = kDefaultTcpPorts[0];
        return;
    }
    // Another program can still take a port between the look and the start:
    // when ours do not come up, they are ended and the ports looked at again,
    // and only servers that fail on free ports every time are left for the
    // test to report.
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts && !m_taken; ++attempt) {
        m_taken = portHeldByAnother();
        if (m_taken || start())
            return;
        if (attempt + 1 < kAttempts) {
            end(m_auth);
            end(m_server);
            m_auth = m_server = 0;
        }
    }
}

int DemoServersOnDefaultPorts::portHeldByAnother()
{
    for (int port : kDefaultTcpPorts)
        if (accepting(port))
            return port;
    for (int port : kDefaultUdpPorts)
        if (udpPortHeld(port))
            return port;
    return 0;
}

bool DemoServersOnDefaultPorts::start()
{
    m_server = spawn(VELMORA_REFSERVER, { "--demo", "--data", (m_work.path() / "refserver").string() },
                     (m_work.path() / "refserver.log").string());
    m_auth = spawn(VELMORA_AUTHSERVER, { "--pc-code-picture", (m_work.path() / "pc-code.png").string() },
                   (m_work.path() / "authserver.log").string());
    const bool serverReady = waitUntilReady(m_server, [] {
        return std::all_of(std::begin(kDefaultTcpPorts), std::end(kDefaultTcpPorts), accepting) && udpPortHeld(8081);
    });
    const bool authReady = waitUntilReady(m_auth, [] { return udpPortHeld(28888) && udpPortHeld(28889); });
    return serverReady && authReady;
}

DemoServersOnDefaultPorts::~DemoServersOnDefaultPorts()
{
    end(m_auth);
    end(m_server);
    if (m_portsLock >= 0)
        ::close(m_portsLock);
}

bool DemoServersOnDefaultPorts::serving() const
{
    return m_server > 0 && m_auth > 0 && std::all_of(std::begin(kDefaultTcpPorts), std::end(kDefaultTcpPorts), accepting)
        && std::all_of(std::begin(kDefaultUdpPorts), std::end(kDefaultUdpPorts), udpPortHeld);
}

std::string DemoServersOnDefaultPorts::log() const
{
    return readFile(m_work.path() / "refserver.log") + readFile(m_work.path() / "authserver.log");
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

// A scripted run of the campus pages against the reference server program:
// the demo student opens "爱校园", goes through the tabs to the rule list
// of a category and pulls up its second page.

#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// Declared here so posix_spawn can hand the test's own environment to the server program.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Binds a loopback socket to port 0 so the kernel picks an unused port, reads it back with
// getsockname, then closes the socket. It returns 0 when bind or getsockname fails. The port is
// only free at that moment, and another program may take it before the server binds it.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return ok;
}

// The whole file as raw bytes, or an empty string when the file cannot be opened.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reference server program, started on free loopback ports and ended by its id.
class DemoServer {
public:
    explicit DemoServer(const fs::path& data)
    {
        // The server program is looked for in RefServer, three folders above the folder of
        // VELMORA_BINARY.
        const fs::path program = fs::path(VELMORA_BINARY).parent_path().parent_path().parent_path() / "RefServer"
            / "velmora-refserver";
        // With no program, pid stays 0, so running() is false and the test stops on its assertion.
        if (!fs::exists(program))
            return;
        // Each of the three services gets its own free port, passed to the server on its command
        // line.
        for (int* port : { &api, &stats, &partner })
            *port = freePort();
        std::vector<std::string> args { program.string(), "--demo", "--data", data.string(),
                                        "--api-port", std::to_string(api), "--stats-port", std::to_string(stats),
                                        "--partner-port", std::to_string(partner) };
        // posix_spawn takes a null-terminated array of mutable pointers, and these point into
        // args, so args must outlive the spawn.
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The server's standard output goes to a log beside its data folder, named like
        // refserver.log, and is truncated on each start.
        posix_spawn_file_actions_addopen(&actions, 1, (data.string() + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // A failed spawn leaves pid at 0, which skips both the wait below and the kill in the
        // destructor.
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        // Waits up to 100 × 50 ms, about five seconds, for the API port to accept connections. The
        // stats and partner ports are not checked.
        for (int i = 0; pid && i < 100 && !accepts(api); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // SIGTERM followed by a blocking waitpid reaps the child, so it does not outlive the test as a
    // zombie.
    ~DemoServer()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    bool running() const { return pid > 0 && accepts(api); }

    pid_t pid { 0 };
    int api { 0 };
    int stats { 0 };
    int partner { 0 };
};

// status is the program's exit code, or -1 when it did not exit normally. out and err hold its
// standard output and standard error.
struct Outcome {
    int status { -1 };
    std::string out;
    std::string err;
};

class CampusScript : public ::testing::Test {
protected:
    // A student who has seen the guide pages and the introduction; signed in
    // as the demo student when asked.
    void writePreferences(bool signedIn)
    {
        // With signedIn, the plist also carries the student id 1024, the mobile number and the
        // school. Without it, only the launch flags are written.
        const fs::path preferences = data() / "Library" / "Preferences";
        fs::create_directories(preferences);
        std::ofstream(preferences / "velmora.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict>"
               "<key>vierson</key><integer>20150707</integer>"
               "<key>everLaunched</key><true/>"
               "<key>first</key><true/>"
            << (signedIn ? "<key>id</key><string>1024</string><key>mobile</key><string>13800138000</string>"
                           "<key>school_id</key><string>1</string><key>school_name</key><string>维尔莫拉示范大学</string>"
                         : "")
            << "</dict></plist>\n";
    }

    fs::path data() const { return m_work.path() / "data"; }
    fs::path serverData() const { return m_work.path() / "refserver"; }

    // Writes the script to a file and runs the program through the shell without any display
    // variables. Its API, stats and partner URLs point at the server's ports, and its output goes
    // into files that are then read back.
    Outcome run(const DemoServer& server, const std::string& script)
    {
        const fs::path scriptPath = m_work.path() / "script.txt", out = m_work.path() / "out.txt",
                       err = m_work.path() / "err.txt";
        std::ofstream(scriptPath) << script;
        const std::string api = "http://127.0.0.1:" + std::to_string(server.api);
        const std::string command = "cd '" + m_work.path().string()
            + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER VELMORA_API_BASE_URL=" + api
            + " VELMORA_STATS_URL=http://127.0.0.1:" + std::to_string(server.stats)
            + "/Gather VELMORA_PARTNER_HOST=http://127.0.0.1:" + std::to_string(server.partner) + " '" VELMORA_BINARY
              "' --data-dir '" + data().string() + "' --headless --script '" + scriptPath.string() + "' >'"
            + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        // std::system returns a wait status, and a run ended by a signal counts as -1.
        return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err) };
    }

    // Waits for the start-up and closes its alert (an update offer) when one comes.
    std::string start(const DemoServer& server)
    {
        // A throwaway run that only waits and prints the alert. Output that begins with "title:"
        // means an alert came up; 取消 is tapped when it is offered, otherwise 确定. The returned
        // prefix assumes the same alert shows up again in the real run.
        const auto probe = run(server, "wait 4\nalert\n");
        std::string script = "wait 4\n";
        if (probe.out.rfind("title:", 0) == 0)
            script += probe.out.find("取消") != std::string::npos ? "tapalert 取消\n" : "tapalert 确定\n";
        return script;
    }

private:
    // A temporary folder that holds the app data, the server data, the script and the output
    // files.
    testsupport::TempDir m_work;
};

TEST_F(CampusScript, ThroughTheTabsToTheSecondPageOfRules)
{
    DemoServer server(serverData());
    ASSERT_TRUE(server.running()) << "the reference server program did not start";
    writePreferences(true);
    // The waits give each page time to load its content from the server before the next tap.
    const auto outcome = run(server, start(server)
                                         + "tap picture:loveSchool\nwait 2\n"
                                           "tap 综合新闻\nwait 1\n"
                                           "tap 校园信息\nwait 1\n"
                                           "tap 规章制度\nwait 2\n"
                                           "tap 学籍管理\nwait 2\n"
                                           "swipe up\nwait 2\n"
                                           "stack\ndump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    // The stack printed at the end must list the three controllers consecutively in this order.
    EXPECT_NE(outcome.out.find("HostViewController\nWSTableViewController\nRegulationTableViewController\n"),
              std::string::npos)
        << outcome.out;
    // Rules 25 to 16 are the first page; 15 comes with the second.
    EXPECT_NE(outcome.out.find("\"学籍管理规定第15条\""), std::string::npos) << outcome.out;
}

} // namespace

// A headless run of the program against the reference server program: the
// demo student opens the market, pages a category, publishes an item with a
// photo from the library and finds it among their own items.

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
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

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

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reference server program on free loopback ports, ended by its process id.
class DemoServer {
public:
    explicit DemoServer(const fs::path& data)
    {
        for (int* port : { &api, &stats, &partner })
            *port = freePort();
        std::vector<std::string> args { VELMORA_REFSERVER, "--demo", "--data", data.string(),
                                        "--api-port", std::to_string(api), "--stats-port", std::to_string(stats),
                                        "--partner-port", std::to_string(partner) };
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (data.string() + ".log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid, VELMORA_REFSERVER, &actions, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; pid && i < 100 && !accepts(api); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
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

struct Outcome {
    int status { -1 };
    std::string out;
    std::string err;
};

class MarketScript : public ::testing::Test {
protected:
    fs::path data() const { return m_work.path() / "data"; }
    fs::path serverData() const { return m_work.path() / "refserver"; }

    // A fresh data folder of the demo student, signed in, who has seen the guide pages and the introductions.
    void freshData()
    {
        fs::remove_all(data());
        const fs::path preferences = data() / "Library" / "Preferences";
        fs::create_directories(preferences);
        std::ofstream(preferences / "velmora.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict>"
               "<key>vierson</key><integer>20150707</integer>"
               "<key>everLaunched</key><true/>"
               "<key>first</key><true/>"
               "<key>id</key><string>1024</string>"
               "<key>school_id</key><string>1</string>"
               "</dict></plist>\n";
        fs::create_directories(data() / "Photos");
        std::ofstream(data() / "Photos" / "lamp.png", std::ios::binary) << readAll(fs::path(VELMORA_RESOURCES) / "logo6@2x.png");
    }

    Outcome run(const DemoServer& server, const std::string& script)
    {
        freshData();
        const fs::path scriptPath = m_work.path() / "script.txt", out = m_work.path() / "out.txt",
                       err = m_work.path() / "err.txt";
        std::ofstream(scriptPath) << script;
        const std::string command = "cd '" + m_work.path().string()
            + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER VELMORA_API_BASE_URL=http://127.0.0.1:"
            + std::to_string(server.api) + " VELMORA_STATS_URL=http://127.0.0.1:" + std::to_string(server.stats)
            + "/Gather VELMORA_PARTNER_HOST=http://127.0.0.1:" + std::to_string(server.partner) + " '" VELMORA_BINARY
              "' --data-dir '" + data().string() + "' --headless --script '" + scriptPath.string() + "' >'"
            + out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err) };
    }

private:
    testsupport::TempDir m_work;
};

TEST_F(MarketScript, TheStudentPagesACategoryPublishesWithAPhotoAndFindsTheItemAmongTheirOwn)
{
    DemoServer server(serverData());
    ASSERT_TRUE(server.running()) << "the reference server program did not start";

    // The demo server may offer an update; its alert comes at the start.
    const auto probe = run(server, "wait 4\nalert\n");
    ASSERT_EQ(probe.status, 0) << probe.err;
    const std::string closeUpdate = probe.out.rfind("title:", 0) == 0 ? "tapalert 取消\n" : "";

    const auto outcome = run(server, "wait 4\n" + closeUpdate
                                         + "open StrollMarketController\n"
                                           "wait 2\n"
                                           "tap 书籍影音\n"
                                           "wait 2\n"
                                           "swipe up\n"
                                           "wait 2\n"
                                           "stack\n"
                                           "tap Back\n"
                                           "wait 1\n"
                                           "tap picture:add\n"
                                           "wait 1\n"
                                           "tap 名称\n"
                                           "type 宿舍台灯\n"
                                           "tap 分类\n"
                                           "tap 确定\n"
                                           "tap 新旧\n"
                                           "tap 确定\n"
                                           "tap 价格\n"
                                           "type 20\n"
                                           "return\n"
                                           "tap 添加照片\n"
                                           "tap 照片\n"
                                           "wait 1\n"
                                           "pick lamp.png\n"
                                           "wait 1\n"
                                           "tap 发布\n"
                                           "wait 2\n"
                                           "alert\n"
                                           "tapalert 确定\n"
                                           "wait 1\n"
                                           "open MyPublishController\n"
                                           "wait 2\n"
                                           "dump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    const auto stackEnd = outcome.out.find("message: 添加成功");
    ASSERT_NE(stackEnd, std::string::npos) << outcome.out;
    const auto before = outcome.out.substr(0, stackEnd);
    EXPECT_NE(before.find("StrollMarketController\nMarketListController\n"), std::string::npos) << before;

    const auto dump = outcome.out.substr(stackEnd);
    EXPECT_NE(dump.find("\"宿舍台灯\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"二手蓝牙耳机\""), std::string::npos) << "the demo student's own items" << dump;
}

} // namespace

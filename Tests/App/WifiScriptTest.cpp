// A scripted run of the WiFi login against the demo's peers as programs: the
// reference server (with its WiFi-time server) and the authentication server
// with its gateway. The Korvel student signs in, dials with demo / demo123,
// asks for the WiFi time and hands the login to the PC by its QR code.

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

extern char** environ;

namespace {

namespace fs = std::filesystem;

int freePort(int type)
{
    const int fd = ::socket(AF_INET, type, 0);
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

fs::path buildDir()
{
    return fs::path(VELMORA_BINARY).parent_path().parent_path().parent_path();
}

// A program of this build, its output in log, ended by its id.
class Program {
public:
    Program(const fs::path& program, std::vector<std::string> args, const fs::path& log)
    {
        if (!fs::exists(program))
            return;
        args.insert(args.begin(), program.string());
        std::vector<char*> argv;
        for (auto& arg : args)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Program()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
    }
    pid_t pid { 0 };
};

class WifiScript : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A student who has seen the guide pages and the home screen's introduction.
        const fs::path preferences = data() / "Library" / "Preferences";
        fs::create_directories(preferences);
        std::ofstream(preferences / "velmora.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
               "<plist version=\"1.0\"><dict>"
               "<key>vierson</key><integer>20150707</integer>"
               "<key>everLaunched</key><true/>"
               "<key>first</key><true/>"
               "</dict></plist>\n";
        for (int* port : { &api, &stats, &partner, &wifiTime, &wifiPopup })
            *port = freePort(SOCK_STREAM);
        dialer = freePort(SOCK_DGRAM);
        gateway = freePort(SOCK_DGRAM);
    }

    fs::path work() const { return m_work.path(); }
    fs::path data() const { return m_work.path() / "data"; }

    int api { 0 }, stats { 0 }, partner { 0 }, wifiTime { 0 }, wifiPopup { 0 }, dialer { 0 }, gateway { 0 };

private:
    testsupport::TempDir m_work;
};

TEST_F(WifiScript, TheKorvelStudentDialsAsksTheTimeAndHandsOverToThePc)
{
    const auto picture = work() / "pc-code.png";
    Program server(buildDir() / "RefServer" / "velmora-refserver",
                   { "--demo", "--data", (work() / "refserver").string(), "--api-port", std::to_string(api),
                     "--stats-port", std::to_string(stats), "--partner-port", std::to_string(partner),
                     "--wifi-time-port", std::to_string(wifiTime), "--wifi-popup-port", std::to_string(wifiPopup) },
                   work() / "refserver.log");
    Program auth(buildDir() / "RefServer" / "Dialer" / "velmora-authserver",
                 { "--port", std::to_string(dialer), "--gateway-port", std::to_string(gateway), "--pc-code-picture",
                   picture.string() },
                 work() / "authserver.log");
    for (int i = 0; i < 100 && !(accepts(api) && accepts(wifiTime) && fs::exists(picture)); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(accepts(api) && fs::exists(picture)) << "the peers did not start";

    const std::string script = "wait 4\n"
                               "tapalert 取消\n"
                               "tap picture:loveSchool\n"
                               "tap 请输入手机号\n"
                               "type 18900189000\n"
                               "tap 获取验证码\n"
                               "wait 1\n"
                               "tap 请输入验证码\n"
                               "type 123456\n"
                               "tap 登录\n"
                               "wait 2\n"
                               "tap picture:shangWIFI\n"
                               "wait 3\n"
                               "tap 账号\n"
                               "type demo\n"
                               "tap 密码\n"
                               "type demo123\n"
                               "tap 登录\n"
                               "wait 3\n"
                               "dump\n"
                               "tap 查询时长\n"
                               "wait 1\n"
                               "dump\n"
                               "camera " + picture.string() + "\n"
                               "tap 二维码扫描\n"
                               "wait 2\n"
                               "alert\n"
                               "tapalert 确定\n"
                               "wait 1\n"
                               "stack\n";
    const auto scriptPath = work() / "script.txt", out = work() / "out.txt", err = work() / "err.txt";
    std::ofstream(scriptPath) << script;
    const std::string command = "cd '" + work().string()
        + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"
          " VELMORA_API_BASE_URL=http://127.0.0.1:" + std::to_string(api)
        + " VELMORA_STATS_URL=http://127.0.0.1:" + std::to_string(stats) + "/Gather"
        + " VELMORA_PARTNER_HOST=http://127.0.0.1:" + std::to_string(partner)
        + " VELMORA_WIFI_TIME_URL=http://127.0.0.1:" + std::to_string(wifiTime)
        + " VELMORA_WIFI_TIME_POPUP_URL=http://127.0.0.1:" + std::to_string(wifiPopup)
        + " VELMORA_DIALER_PORT=" + std::to_string(dialer)
        + " VELMORA_CAMPUS_GATEWAY=127.0.0.1:" + std::to_string(gateway)
        + " '" VELMORA_BINARY "' --data-dir '" + data().string() + "' --headless --script '" + scriptPath.string()
        + "' >'" + out.string() + "' 2>'" + err.string() + "'";
    const int raw = std::system(command.c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const auto output = readAll(out);
    ASSERT_EQ(status, 0) << readAll(err) << output;
    EXPECT_NE(output.find("断开链接"), std::string::npos) << output;
    EXPECT_NE(output.find("本月已上网1234分钟,剩余1766分钟"), std::string::npos) << output;
    EXPECT_NE(output.find("PC正在使用您的移动流量上网"), std::string::npos) << output;

    const auto events = readAll(work() / "authserver.log");
    const auto dial = events.find("dial demo");
    const auto handOff = events.find("PC hand-off demo");
    const auto logout = events.find("logout demo");
    ASSERT_NE(dial, std::string::npos) << events;
    ASSERT_NE(handOff, std::string::npos) << events;
    ASSERT_NE(logout, std::string::npos) << events;
    EXPECT_LT(dial, handOff);
    EXPECT_LT(handOff, logout);
}

} // namespace

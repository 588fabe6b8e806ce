// Runs the built velmora program headless, as the acceptance scripts do.

#include "Platform/Media/Image.h"
#include "Tests/Support/DemoRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Outcome {
    int status { -1 };
    std::string out;
    std::string err;
};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class VelmoraProgram : public ::testing::Test {
protected:
    Outcome runScript(const std::string& script)
    {
        const fs::path scriptPath = m_work.path() / "script.txt";
        std::ofstream(scriptPath) << script;
        return runProgram("--headless --script '" + scriptPath.string() + "'");
    }
    // The program in the work folder, with a fresh data folder, no display
    // and its peers at ports held closed.
    Outcome runProgram(const std::string& arguments)
    {
        const fs::path out = m_work.path() / "out.txt", err = m_work.path() / "err.txt";
        const std::string command = "cd '" + m_work.path().string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
            + testsupport::peerEnvironment(testsupport::Peers::closed(m_closed)) + " '" VELMORA_BINARY
            "' --data-dir '" + (m_work.path() / "data").string() + "' " + arguments + " >'" + out.string() + "' 2>'"
            + err.string() + "'";
        const int raw = std::system(command.c_str());
        return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err) };
    }
    const fs::path& work() const { return m_work.path(); }

    // A first start through a script: guide pages, a push alert, the tree.
    void expectAScriptToSwipeTapReadTheAlertAndDumpTheTree();

private:
    testsupport::TempDir m_work;
    testsupport::ClosedPorts m_closed;
};

void VelmoraProgram::expectAScriptToSwipeTapReadTheAlertAndDumpTheTree()
{
    const auto outcome = runScript("# a first start: the guide pages over the shell\n"
                                   "stack\n"
                                   "wait 3\n"
                                   "swipe left\n"
                                   "swipe left\n"
                                   "tap 跳过\n"
                                   "stack\n"
                                   "notify {\"aps\": {\"alert\": \"x\"}, \"title\": \"明天停水\"}\n"
                                   "alert\n"
                                   "tapalert 关闭\n"
                                   "alert\n"
                                   "dump\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string expected = "ETNavigationController\n"
                                 "DrawerController\n"
                                 "LoadingViewController\n"
                                 "ETNavigationController\n"
                                 "DrawerController\n"
                                 "ETNavigationController\n"
                                 "HomeViewController\n"
                                 "title: 推送消息\n"
                                 "message: 明天停水\n"
                                 "buttons: [关闭] [处理推送内容]\n"
                                 "no alert\n"
                                 "Window (0, 0, 320, 568)\n";
    EXPECT_EQ(outcome.out.substr(0, expected.size()), expected);
}

TEST_F(VelmoraProgram, AScriptSwipesTapsReadsTheAlertAndDumpsTheTree)
{
    expectAScriptToSwipeTapReadTheAlertAndDumpTheTree();
}

// A developer who leaves ./run serving and runs the tests beside it: the
// program under test reaches none of the demo's servers.
TEST_F(VelmoraProgram, PassesBesideTheDemoServersOnTheirDefaultPorts)
{
    testsupport::DemoServersOnDefaultPorts demo;
    if (demo.portTakenByAnother())
        GTEST_SKIP() << "port " << demo.portTakenByAnother() << ", one of the demo's defaults, is held by another program";
    ASSERT_TRUE(demo.serving()) << "the demo servers did not start on their default ports:\n" << demo.log();
    expectAScriptToSwipeTapReadTheAlertAndDumpTheTree();
    EXPECT_TRUE(demo.serving()) << demo.log();
}

struct ScriptFailure {
    const char* name;
    const char* script;
    const char* said;
    const char* printedBefore;
};

// The case's name, which ctest shows after the test's.
void PrintTo(const ScriptFailure& c, std::ostream* out)
{
    *out << c.name;
}

// One program run per test: each start of the sanitized program is slow on a busy machine.
class VelmoraProgramFailure : public VelmoraProgram, public ::testing::WithParamInterface<ScriptFailure> {
};

TEST_P(VelmoraProgramFailure, ExitsWithOneAndSaysWhy)
{
    const auto& c = GetParam();
    const auto outcome = runScript(c.script);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out, c.printedBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, VelmoraProgramFailure,
    ::testing::Values(
        ScriptFailure { "UnknownCommand", "stack\nfly away\nstack\n", "unknown command \"fly\"",
                        "ETNavigationController\nDrawerController\nLoadingViewController\n" },
        ScriptFailure { "TapOnNoSuchButton", "tap 不存在的按钮\n", "不存在的按钮", "" },
        ScriptFailure { "TapOnNoSuchPicture", "tap picture:nothing\n", "picture:nothing", "" },
        ScriptFailure { "TapAlertWithoutAlert", "tapalert 确定\n", "no alert", "" }));

TEST_F(VelmoraProgram, ScreenshotWritesThePaintedScreen)
{
    const auto outcome = runScript("screenshot shot.png\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::ifstream in(work() / "shot.png", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto image = media::Image::fromData(bytes.str());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelWidth(), 640);
    EXPECT_EQ(image->pixelHeight(), 1136);
    // The title bar's theme colour at the top left.
    EXPECT_EQ(image->pixels()[0], 0xFF1E88BAu);
}

TEST_F(VelmoraProgram, WithoutADisplayOrAScriptItSaysSoAndFails)
{
    const auto windowed = runProgram("");
    EXPECT_NE(windowed.status, 0);
    EXPECT_NE(windowed.err.find("no display"), std::string::npos) << windowed.err;
    const auto scriptless = runProgram("--headless");
    EXPECT_NE(scriptless.status, 0);
    EXPECT_NE(scriptless.err.find("--script"), std::string::npos) << scriptless.err;
}

} // namespace

// The app's own script commands, run through the built program.

#include "Tests/Support/PeerSettings.h"
#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct Run {
    int status { -1 };
    std::string out;
    std::string err;
};

std::string contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program headless on a fresh data folder; its peers point at ports held closed.
Run runScript(const testsupport::TempDir& work, const std::string& script)
{
    const auto data = work.path() / "data";
    fs::create_directories(data);
    std::ofstream(work.path() / "script.txt") << script;
    const auto out = work.path() / "out.txt", err = work.path() / "err.txt";
    const testsupport::ClosedPorts closed;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY "
        + testsupport::peerEnvironment(testsupport::Peers::closed(closed)) + " '" VELMORA_BINARY "' --data-dir '"
        + data.string()
        + "' --headless --script '" + (work.path() / "script.txt").string() + "' >'" + out.string() + "' 2>'"
        + err.string() + "'";
    const int raw = std::system(command.c_str());
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, contents(out), contents(err) };
}

TEST(AppCommandsScript, LaunchByNotificationShowsTheFinishLaunchAlert)
{
    testsupport::TempDir work;
    const auto run = runScript(work, "background\n"
                                     "foreground\n"
                                     "share success\n"
                                     "launchnotify {\"aps\": {\"alert\": \"hi\", \"badge\": 2}}\n"
                                     "alert\n"
                                     "tapalert cancel\n"
                                     "alert\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "title: finish Loaunch\n"
                       "message: {\n"
                       "    alert = hi;\n"
                       "    badge = 2;\n"
                       "}\n"
                       "buttons: [cancel]\n"
                       "no alert\n");
}

TEST(AppCommandsScript, BadArgumentsStopTheScript)
{
    const struct {
        const char* script;
        const char* said;
    } cases[] = {
        { "notify [1, 2]\n", "notify needs a JSON object" },
        { "launchnotify nonsense\n", "launchnotify needs a JSON object" },
        { "share maybe\n", "share needs success, failure or cancel" },
        { "pick a.png\n", "pick: no photo picker shows" },
        { "open NoSuchScreen\n", "open: no screen \"NoSuchScreen\" to open" },
    };
    for (const auto& c : cases) {
        testsupport::TempDir work;
        const auto run = runScript(work, c.script);
        EXPECT_EQ(run.status, 1) << c.script;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

} // namespace

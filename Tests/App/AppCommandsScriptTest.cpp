// The app's own script commands, run through the built program.

#include "Tests/Support/BoundedShell.h"
#include "Tests/Support/PeerSettings.h"
#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Status stays -1 when the program did not exit normally.
struct Run {
    int status { -1 };
    std::string out;
    std::string err;
};

// Reads the whole file as bytes. A file that cannot be opened gives an empty string.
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
    // Each run gets its own data folder, script file and output files under the temporary
    // directory.
    const auto data = work.path() / "data";
    fs::create_directories(data);
    std::ofstream(work.path() / "script.txt") << script;
    const auto out = work.path() / "out.txt", err = work.path() / "err.txt";
    const testsupport::ClosedPorts closed;
    // The display variables are removed so the program cannot reach a display. Paths are wrapped
    // in single quotes for the shell.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY "
        + testsupport::peerEnvironment(testsupport::Peers::closed(closed)) + " '" VELMORA_BINARY "' --data-dir '"
        + data.string()
        + "' --headless --script '" + (work.path() / "script.txt").string() + "' >'" + out.string() + "' 2>'"
        + err.string() + "'";
    // Returns a raw wait status. WIFEXITED separates a normal exit from a kill by signal.
    const int raw = testsupport::runShellBounded(command);
    return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, contents(out), contents(err) };
}

TEST(AppCommandsScript, LaunchByNotificationShowsTheFinishLaunchAlert)
{
    testsupport::TempDir work;
    const auto run = runScript(work, "background\n"
                                     "foreground\n"
                                     "launchnotify {\"aps\": {\"alert\": \"hi\", \"badge\": 2}}\n"
                                     "alert\n"
                                     "tapalert cancel\n"
                                     "alert\n");
    ASSERT_EQ(run.status, 0) << run.err;
    // The whole stdout must match. The second "alert" finds none, because "tapalert cancel" closed
    // the first.
    EXPECT_EQ(run.out, "title: finish Loaunch\n"
                       "message: {\n"
                       "    alert = hi;\n"
                       "    badge = 2;\n"
                       "}\n"
                       "buttons: [cancel]\n"
                       "no alert\n");
}

// A script with one bad command and a fragment its stderr must contain.
struct BadArgument {
    const char* name;
    const char* script;
    const char* said;
};

// The case's name, which ctest shows after the test's.
void PrintTo(const BadArgument& c, std::ostream* out)
{
    *out << c.name;
}

// One program run per test: each start of the sanitized program is slow on a busy machine.
class AppCommandsBadArgument : public ::testing::TestWithParam<BadArgument> {
};

TEST_P(AppCommandsBadArgument, StopsTheScript)
{
    testsupport::TempDir work;
    const auto run = runScript(work, GetParam().script);
    // A bad argument ends the program with status 1, not 0 or a crash.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
}

// Each case is a separate program run, and its name is printed through PrintTo.
INSTANTIATE_TEST_SUITE_P(
    Scripts, AppCommandsBadArgument,
    ::testing::Values(BadArgument { "NotifyWithAnArray", "notify [1, 2]\n", "notify needs a JSON object" },
                      BadArgument { "LaunchNotifyWithText", "launchnotify nonsense\n", "launchnotify needs a JSON object" },
                      BadArgument { "ShareMaybe", "share maybe\n", "share needs success, failure or cancel" },
                      BadArgument { "ShareWithoutASheet", "share success\n", "share: no share sheet shows" },
                      BadArgument { "PickWithoutAPicker", "pick a.png\n", "pick: no photo picker shows" },
                      BadArgument { "OpenNoSuchScreen", "open NoSuchScreen\n", "open: no screen \"NoSuchScreen\" to open" }));

} // namespace

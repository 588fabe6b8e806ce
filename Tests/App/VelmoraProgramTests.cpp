// Runs the built velmora program headless, as the acceptance scripts do.

#include "Platform/Media/Image.h"
#include "Tests/Support/BoundedShell.h"
#include "Tests/Support/DemoRun.h"
#include "Tests/Support/HangGuard.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string_view>
#include <utility>
#include <vector>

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
    Outcome runScript(const std::string& script, const std::string& runner = "")
    {
        const fs::path scriptPath = m_work.path() / "script.txt";
        std::ofstream(scriptPath) << script;
        return runProgram("--headless --script '" + scriptPath.string() + "'", runner);
    }
    // The program in the work folder, with a fresh data folder, no display
    // and its peers at ports held closed.
    Outcome runProgram(const std::string& arguments, const std::string& runner = "")
    {
        const fs::path out = m_work.path() / "out.txt", err = m_work.path() / "err.txt";
        const std::string command
            = programCommand(arguments, runner) + " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int raw = testsupport::runShellBounded(command);
        return { WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readAll(out), readAll(err) };
    }
    // The shell command that runs the program with arguments, without redirections.
    // runner, when given, is a command that runs the program (with its own arguments).
    std::string programCommand(const std::string& arguments, const std::string& runner = "") const
    {
        return "cd '" + m_work.path().string() + "' && exec " + runner + " env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "
            + testsupport::peerEnvironment(testsupport::Peers::closed(m_closed)) + " '" VELMORA_BINARY
            "' --data-dir '" + data().string() + "' " + arguments;
    }
    const fs::path& work() const { return m_work.path(); }
    fs::path data() const { return m_work.path() / "data"; }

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

TEST_F(VelmoraProgram, AScreenshotIntoTheDataFolderIsRefusedSayingWhy)
{
    const fs::path shot = data() / "shot.png";
    const auto outcome = runScript(std::string("screenshot ").append(shot.string()).append("\n"));
    EXPECT_EQ(outcome.status, 1);
    const std::string why = std::string("line 1: could not write \"")
                                .append(shot.string())
                                .append("\": it lies in the data folder ")
                                .append(data().string())
                                .append(", where the app writes only its own files; name a path outside it");
    EXPECT_NE(outcome.err.find(why), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(shot));
}

TEST_F(VelmoraProgram, HelpPrintsTheUsageAndAnUnknownArgumentFails)
{
    const struct {
        const char* arguments;
        int status;
        const char* printed;
        const char* said;
    } cases[] = {
        { "--help", 0, "usage: velmora [--data-dir DIR] [--headless --script FILE] [--open CLASS]\n", "" },
        { "--headless --help", 0, "usage: velmora [--data-dir DIR] [--headless --script FILE] [--open CLASS]\n", "" },
        { "--frobnicate", 2, "",
          "velmora: unknown argument \"--frobnicate\"\nusage: velmora [--data-dir DIR] [--headless --script FILE] "
          "[--open CLASS]\n" },
    };
    for (const auto& c : cases) {
        const auto outcome = runProgram(c.arguments);
        EXPECT_EQ(outcome.status, c.status) << c.arguments << ": " << outcome.err;
        EXPECT_EQ(outcome.out.substr(0, std::string_view(c.printed).size()), c.printed) << c.arguments;
        EXPECT_EQ(outcome.err.substr(0, std::string_view(c.said).size()), c.said) << c.arguments;
        if (c.status == 0) {
            EXPECT_EQ(outcome.err, "") << c.arguments;
            EXPECT_NE(outcome.out.find("  --help "), std::string::npos) << c.arguments << ": every option is listed";
        } else {
            EXPECT_EQ(outcome.out, "") << c.arguments;
        }
    }
    EXPECT_FALSE(fs::exists(data())) << "neither touches the data folder";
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

// A copy of the program driven line by line through its standard input: it
// keeps running, and holds its data folder, until the test ends its script.
class RunningCopy {
public:
    explicit RunningCopy(const std::string& command)
    {
        int toChild[2], fromChild[2];
        if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
        posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
        const char* argv[] = { "/bin/sh", "-c", command.c_str(), nullptr };
        if (posix_spawn(&m_pid, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_in = toChild[1];
        m_out = fromChild[0];
    }
    ~RunningCopy() { finish(); }
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // Sends a script line and returns what the program prints for it, up to
    // and with the line lastLine (all it printed, when it ended before).
    std::string say(const std::string& line, const std::string& lastLine)
    {
        const std::string sent = line + "\n";
        if (m_in < 0 || ::write(m_in, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size()))
            return {};
        const auto deadline = std::chrono::steady_clock::now() + testsupport::kHangGuard;
        std::string printed, current;
        char c;
        while (m_out >= 0) {
            if (!readableBefore(deadline)) {
                ADD_FAILURE() << "no line \"" << lastLine << "\" after \"" << line << "\" within the hang guard";
                break;
            }
            if (::read(m_out, &c, 1) != 1)
                break;
            printed += c;
            if (c != '\n') {
                current += c;
            } else if (std::exchange(current, {}) == lastLine) {
                break;
            }
        }
        return printed;
    }
    // Ends the script and waits for the program; its exit status.
    int finish()
    {
        if (m_in >= 0)
            ::close(std::exchange(m_in, -1));
        if (m_out >= 0)
            ::close(std::exchange(m_out, -1));
        if (m_pid <= 0)
            return -1;
        const pid_t pid = std::exchange(m_pid, 0);
        int raw = 0;
        pid_t waited = 0;
        if (!testsupport::waitUntil([&] { return (waited = ::waitpid(pid, &raw, WNOHANG)) != 0; })) {
            ADD_FAILURE() << "the program did not end within the hang guard after its script";
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &raw, 0);
            return -1;
        }
        return waited == pid && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }

private:
    // Whether the program printed a byte, or closed its output, before the deadline.
    bool readableBefore(std::chrono::steady_clock::time_point deadline) const
    {
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd readable { m_out, POLLIN, 0 };
            const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
            if (ready > 0)
                return true;
            if (ready == 0 || errno != EINTR)
                return false;
        }
    }

    pid_t m_pid { 0 };
    int m_in { -1 };
    int m_out { -1 };
};

// Every file below folder with its bytes and its time of change.
std::map<std::string, std::pair<std::string, fs::file_time_type>> filesBelow(const fs::path& folder)
{
    std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // A link stands for itself: what it points to may lie outside the folder.
        if (entry.is_symlink())
            files[entry.path().string()] = { "-> " + fs::read_symlink(entry.path()).string(), {} };
        else
            files[entry.path().string()] = { entry.is_regular_file() ? readAll(entry.path()) : std::string(),
                                             entry.last_write_time() };
    }
    return files;
}

// Each copy keeps the preferences in memory and writes them whole: a second
// copy on the folder would undo the first one's changes.
TEST_F(VelmoraProgram, ASecondCopyOnTheSameDataFolderLeavesAtOnceAndTouchesNothing)
{
    // A first start: the guide pages over the shell.
    const std::string stack = "ETNavigationController\nDrawerController\nLoadingViewController\n";
    RunningCopy first(programCommand("--headless --script /dev/stdin"));
    ASSERT_EQ(first.say("stack", "LoadingViewController"), stack);
    const auto before = filesBelow(data());

    const auto second = runScript("stack\n");
    EXPECT_EQ(second.status, 1);
    // The message is all the copy says (a sanitized build may add its own report after it).
    const std::string message = "velmora: another Velmora is using " + data().string() + "\n";
    EXPECT_EQ(second.err.substr(0, message.size()), message);
    EXPECT_EQ(second.out, "");
    EXPECT_TRUE(filesBelow(data()) == before) << "the second copy changed the data folder";

    // The first copy goes on; once it has ended, the folder is free again.
    EXPECT_EQ(first.say("stack", "LoadingViewController"), stack);
    EXPECT_EQ(first.finish(), 0);
    const auto third = runScript("stack\n");
    EXPECT_EQ(third.status, 0) << third.err;
}

// What a hostile or careless hand does to a lock file in the data folder: a
// copy that locked such a file would share the folder with the next copy.
struct LockFileMischief {
    const char* name;
    // Done before the first copy starts, and while it runs.
    void (*before)(const fs::path& lockFile);
    void (*during)(const fs::path& lockFile);
};

void PrintTo(const LockFileMischief& c, std::ostream* out)
{
    *out << c.name;
}

void leaveAlone(const fs::path&) { }
void removeIt(const fs::path& lockFile) { fs::remove_all(lockFile); }
void renameIt(const fs::path& lockFile)
{
    std::error_code ec;
    fs::rename(lockFile, lockFile.string() + ".moved", ec);
}
void makeADirectory(const fs::path& lockFile)
{
    removeIt(lockFile);
    fs::create_directories(lockFile);
}
void linkToDevNull(const fs::path& lockFile)
{
    removeIt(lockFile);
    fs::create_symlink("/dev/null", lockFile);
}
void linkToAFileElsewhere(const fs::path& lockFile)
{
    removeIt(lockFile);
    const auto elsewhere = lockFile.parent_path().parent_path() / "elsewhere.lock";
    std::ofstream(elsewhere).close();
    fs::create_symlink(elsewhere, lockFile);
}

class ASecondCopyBesideAFirst : public VelmoraProgram, public ::testing::WithParamInterface<LockFileMischief> {
};

TEST_P(ASecondCopyBesideAFirst, LeavesWhateverIsDoneToTheFilesInTheFolder)
{
    const auto& c = GetParam();
    const auto lockFile = data() / "velmora.lock";
    fs::create_directories(data());
    c.before(lockFile);
    const std::string stack = "ETNavigationController\nDrawerController\nLoadingViewController\n";
    RunningCopy first(programCommand("--headless --script /dev/stdin"));
    ASSERT_EQ(first.say("stack", "LoadingViewController"), stack);
    c.during(lockFile);
    const auto before = filesBelow(data());

    const auto second = runScript("stack\n");
    EXPECT_EQ(second.status, 1) << second.out;
    const std::string message = "velmora: another Velmora is using " + data().string() + "\n";
    EXPECT_EQ(second.err.substr(0, message.size()), message);
    EXPECT_TRUE(filesBelow(data()) == before) << "the second copy changed the data folder";

    EXPECT_EQ(first.say("stack", "LoadingViewController"), stack);
    EXPECT_EQ(first.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    LockFiles, ASecondCopyBesideAFirst,
    ::testing::Values(LockFileMischief { "RemovedWhileTheFirstRuns", leaveAlone, removeIt },
                      LockFileMischief { "RenamedWhileTheFirstRuns", leaveAlone, renameIt },
                      LockFileMischief { "ReplacedByADirectoryWhileTheFirstRuns", leaveAlone, makeADirectory },
                      LockFileMischief { "ADirectory", makeADirectory, leaveAlone },
                      LockFileMischief { "ALinkToDevNull", linkToDevNull, leaveAlone },
                      LockFileMischief { "ALinkToAFileElsewhere", linkToAFileElsewhere, leaveAlone }),
    [](const auto& info) { return std::string(info.param.name); });

// A copy without the lock could run beside another one, so a copy that
// cannot take it on a folder it can write into does not start. A folder
// that it may write into but not read cannot be locked.
TEST_F(VelmoraProgram, ACopyThatCannotLockAFolderItCanWriteIntoDoesNotStart)
{
    // The superuser reads any folder unless it gives that power up.
    const std::string runner = ::geteuid() == 0 ? "setpriv --bounding-set -dac_override,-dac_read_search --" : "";
    fs::create_directories(data());
    fs::permissions(data(), fs::perms::owner_write | fs::perms::owner_exec, fs::perm_options::replace);
    const auto outcome = runScript("stack\n", runner);
    fs::permissions(data(), fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(outcome.status, 1) << outcome.out;
    EXPECT_EQ(outcome.out, "");
    const std::string message = "velmora: cannot lock the data folder " + data().string() + " (Permission denied)";
    EXPECT_EQ(outcome.err.substr(0, message.size()), message) << outcome.err;
}

// Every file the app replaces whole goes through one atomic write, whose
// temporary file a kill before the rename leaves behind: a start removes
// those of the app's own files, in their folders, and nothing else. A data
// folder given with --data-dir may hold the student's own files.
TEST_F(VelmoraProgram, AStartRemovesTheTemporaryFilesThatKilledWritesLeft)
{
    const std::vector<std::string> leftovers = {
        "Library/Preferences/.velmora.plist.a1B2c3",
        "Library/.DeviceIdentifier.Zz9Yy8",
        "Documents/.column.archiv17.Qw3Er5",
        "Library/Caches/images/.0123456789abcdef0123456789abcdef.q1W2e3",
        ".credentials.store.Mn4Bv6",
        ".credentials.key.Aa0Bb1",
    };
    const std::vector<std::string> kept = {
        "Documents/.notes.txt",
        ".bashrc.backup",
        "mine/.thesis.draft2",
        "mine/notes.txt",
        "mine/.velmora.plist.Ab12Cd",
    };
    for (const auto& each : leftovers) {
        fs::create_directories((data() / each).parent_path());
        std::ofstream(data() / each) << "half";
    }
    for (const auto& each : kept) {
        fs::create_directories((data() / each).parent_path());
        std::ofstream(data() / each) << "kept";
    }

    const auto outcome = runScript("stack\n");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    for (const auto& each : leftovers)
        EXPECT_FALSE(fs::exists(data() / each)) << each;
    for (const auto& each : kept)
        EXPECT_TRUE(fs::exists(data() / each)) << each;
}

// The data folder on another file system, as a preloaded flock makes it look
// (TEST_FLOCK in Tests/Support/PreloadedFlock.cpp): a runner for runScript
// and programCommand. The sanitizers' runtime then no longer comes first
// among the libraries, which they would otherwise refuse.
std::string onFileSystem(const std::string& flockMode)
{
    return "env LD_PRELOAD='" VELMORA_PRELOADED_FLOCK "' TEST_FLOCK=" + flockMode
        + " ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0\"";
}

// A home folder on NFS: the folder itself cannot be locked there, as the
// lock needs a file open for writing, so velmora.lock in it stands in. The
// first copy starts; a second one on the same folder meets its lock. A lock
// file put in place of the first one's while it locked it is not the one
// it holds: it locks the file that the name then names.
class OnNfs : public VelmoraProgram, public ::testing::WithParamInterface<const char*> {
};

TEST_P(OnNfs, ACopyLocksAFileInTheFolderAndASecondCopyIsRefused)
{
    const std::string stack = "ETNavigationController\nDrawerController\nLoadingViewController\n";
    RunningCopy first(programCommand("--headless --script /dev/stdin", onFileSystem(GetParam())));
    ASSERT_EQ(first.say("stack", "LoadingViewController"), stack);
    EXPECT_TRUE(fs::is_regular_file(data() / "velmora.lock"));

    const auto second = runScript("stack\n", onFileSystem("nfs"));
    EXPECT_EQ(second.status, 1) << second.out;
    const std::string message = "velmora: another Velmora is using " + data().string() + "\n";
    EXPECT_EQ(second.err.substr(0, message.size()), message) << second.err;

    EXPECT_EQ(first.say("stack", "LoadingViewController"), stack);
    EXPECT_EQ(first.finish(), 0);
    const auto third = runScript("stack\n", onFileSystem("nfs"));
    EXPECT_EQ(third.status, 0) << third.err;
}

INSTANTIATE_TEST_SUITE_P(LockFile, OnNfs, ::testing::Values("nfs", "nfs-replaced"), [](const auto& info) {
    return std::string(info.param) == "nfs" ? "AsItIs" : "ReplacedWhileTheFirstCopyLockedIt";
});

// Where neither the folder nor its lock file can be locked, a copy on a
// folder it can write into does not start.
struct NoLock {
    const char* name;
    const char* flockMode;
    void (*before)(const fs::path& lockFile);
};

void PrintTo(const NoLock& c, std::ostream* out)
{
    *out << c.name;
}

class WithoutEitherLock : public VelmoraProgram, public ::testing::WithParamInterface<NoLock> {
};

TEST_P(WithoutEitherLock, ACopyDoesNotStart)
{
    const auto& c = GetParam();
    fs::create_directories(data());
    c.before(data() / "velmora.lock");
    const auto outcome = runScript("stack\n", onFileSystem(c.flockMode));
    EXPECT_EQ(outcome.status, 1) << outcome.out;
    EXPECT_EQ(outcome.out, "");
    const std::string message = "velmora: cannot lock the data folder " + data().string() + " (";
    EXPECT_EQ(outcome.err.substr(0, message.size()), message) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    LockFiles, WithoutEitherLock,
    ::testing::Values(NoLock { "AFileSystemWithoutLocks", "none", leaveAlone },
                      NoLock { "NfsWithALockFileThatIsADirectory", "nfs", makeADirectory },
                      NoLock { "NfsWithALockFileThatIsALink", "nfs", linkToDevNull }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

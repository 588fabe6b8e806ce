// The descriptor-flood tests run with UBSAN_OPTIONS of their own
// (Tests/RefServer/CMakeLists.txt). Out of descriptors, UBSan's dynamic-type
// check cannot read an object's memory and reports a valid one as having an
// invalid vptr: there that report is printed and the program goes on, while
// any other finding still ends it, and under ./test's options a real
// dynamic-type finding ends it too. Shown on ubsan_probe, built with the
// project's flags.

#include "Tests/Support/BoundedShell.h"
#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// As ./test and Tools/stress-tests set them for every other test.
constexpr const char* kSuiteUbsanOptions = "print_stacktrace=1:halt_on_error=1";

std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(FloodUbsanSetting, AFalseDynamicTypeReportGoesOnAndEveryOtherFindingEndsTheProgram)
{
    const struct {
        const char* finding;
        const char* ubsanOptions;
        const char* report;
        bool goesOn;
    } cases[] = {
        { "false-vptr", VELMORA_FLOOD_UBSAN_OPTIONS, "object has invalid vptr", true },
        { "signed-overflow", VELMORA_FLOOD_UBSAN_OPTIONS, "signed integer overflow", false },
        { "wrong-downcast", kSuiteUbsanOptions, "downcast of address", false },
    };
    const testsupport::TempDir work;
    for (const auto& c : cases) {
        const auto out = work.path() / std::string(c.finding).append(".out");
        const auto err = work.path() / std::string(c.finding).append(".err");
        const std::string command = std::string("UBSAN_OPTIONS='")
                                        .append(c.ubsanOptions)
                                        .append("' '" VELMORA_UBSAN_PROBE "' ")
                                        .append(c.finding)
                                        .append(" >'")
                                        .append(out.string())
                                        .append("' 2>'")
                                        .append(err.string())
                                        .append("'");
        const int raw = testsupport::runShellBounded(command);
        const std::string printed = fileText(out), said = fileText(err);
        EXPECT_NE(said.find(c.report), std::string::npos) << c.finding << " is reported:\n" << said;
        if (c.goesOn) {
            EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << c.finding << " exits 0:\n" << said;
            EXPECT_EQ(printed.rfind("went on", 0), 0u) << c.finding << " goes on:\n" << said;
        } else {
            EXPECT_FALSE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << c.finding << " ends the program";
            EXPECT_EQ(printed, "") << c.finding << " ends the program where it is found";
        }
    }
}

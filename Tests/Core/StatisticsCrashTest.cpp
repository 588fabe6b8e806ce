// A usage row may be lost in a power cut, never in a crash of the app: a
// process killed while it records page visits, with copies of the log into
// the file under way on the global queue, leaves every visit it recorded in a
// file that is whole.

#include "Class/Core/Statistics/StatisticsDatabase.h"

#include "Platform/Store/Database.h"
#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The killed process is this test program run again: it finds the file here.
constexpr const char* kCrashFileVariable = "VELMORA_CRASH_TEST_FILE";
// Enough for several copies of the log into the file (about 1,000 pages each).
constexpr int kCrashVisits = 1500;

[[noreturn]] void recordVisitsAndDie(const std::filesystem::path& path)
{
    auto database = StatisticsDatabase::open(path, "open fail....");
    for (int i = 0; i < kCrashVisits; ++i) {
        const auto start = "2015-12-13:09-46-" + std::to_string(i);
        database->insertPageVisit({ "D", start, "CrashViewController", std::string("7"), "D" });
        database->stampPageVisits("CrashViewController", start, start, "1.000000");
    }
    std::raise(SIGKILL);
    std::abort();
}

class StatisticsCrashTest : public testsupport::PlatformTest { };

TEST_F(StatisticsCrashTest, VisitsRecordedBeforeACrashAreAllInAWholeFile)
{
    const auto path = dataDir() / "DATA.SQLITE";
    ASSERT_TRUE(StatisticsDatabase::open(path, "open fail....")->createTables());
    // The child runs this test from the start too: it keeps the parent's file.
    ::setenv(kCrashFileVariable, path.c_str(), 0);

    // Run again from the start, so the child has its own global queue.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(recordVisitsAndDie(std::getenv(kCrashFileVariable)), ::testing::KilledBySignal(SIGKILL), "");
    ::unsetenv(kCrashFileVariable);

    auto opened = store::Database::open(path);
    ASSERT_TRUE(opened) << opened.error;
    EXPECT_EQ(store::textOf(opened.db->query("PRAGMA integrity_check").at(0), "integrity_check"), "ok");
    const auto rows = opened.db->query("select count(*) as n, count(distinct startTime) as starts from pageDB "
                                       "where className = 'CrashViewController' and endTime = startTime");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(store::textOf(rows[0], "n"), std::to_string(kCrashVisits));
    EXPECT_EQ(store::textOf(rows[0], "starts"), std::to_string(kCrashVisits));
}

} // namespace

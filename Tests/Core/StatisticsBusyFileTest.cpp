// A busy DATA.SQLITE holds the main thread for every statement that waits
// for it. Once one statement has waited the busy timeout out (the launch
// check's among them), the others of the run do not wait again until one
// goes through, and the rows they could not write are written then, in
// their order. The waits are counted, not waited (BusyWaits.h).

#include "Tests/Core/AppDelegateTestSupport.h"

#include "Class/Core/Statistics/StatisticsClickEvents.h"
#include "Class/Core/Statistics/StatisticsPageVisits.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/Database.h"
#include "Tests/Platform/Store/BusyWaits.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace coretest {
namespace {

constexpr const char* kEndedVisits = "select ID from pageDB where className like 'BusyScreen%' and endTime != ''";
constexpr const char* kTaps = "select ID from touchDB where ClassNameID like 'BusyScreen%'";

class StatisticsBusyFile : public AppTest {
protected:
    static std::filesystem::path statisticsPath() { return foundation::Paths::documentPath("DATA.SQLITE"); }

    // Another process's write, held until the result goes.
    static std::shared_ptr<store::Database> holdAWrite()
    {
        auto opened = store::Database::open(statisticsPath());
        EXPECT_TRUE(opened) << opened.error;
        std::shared_ptr<store::Database> holder = std::move(opened.db);
        EXPECT_TRUE(holder && holder->exec("BEGIN IMMEDIATE"));
        return holder;
    }

    static size_t rowsIn(const char* sql)
    {
        auto opened = store::Database::open(statisticsPath());
        EXPECT_TRUE(opened) << opened.error;
        return opened ? opened.db->query(sql).size() : 0;
    }

    // Screens visited and tapped, each on a connection of its own, as a
    // short script does: three writes each (the visit, its end, the tap).
    void visitAndTap(int screens)
    {
        foundation::UserDefaults::standard().setObject("1024", "id");
        for (int i = 0; i < screens; ++i) {
            const std::string name = "BusyScreen" + std::to_string(m_visits++);
            auto visit = std::make_shared<StatisticsPageVisits>(
                name, StatisticsDatabase::open(statisticsPath(), "打开数据库失败"));
            auto clicks
                = std::make_shared<StatisticsClickEvents>(StatisticsDatabase::open(statisticsPath(), "打开数据库失败"));
            visit->viewLoaded();
            visit->viewWillAppear();
            clicks->click("1314101", "2", "0", name, "");
            advance(1);
            visit->viewWillDisappear();
        }
    }

    busywaits::BusyWaits waits;

private:
    int m_visits { 0 };
};

TEST_F(StatisticsBusyFile, AfterOneWaitTheRunsStatementsDoNotWaitAgainAndTheirRowsAreWrittenOnceItIsFree)
{
    // The default wait: three seconds, counted.
    launch();
    quit();
    waits.waited();

    {
        const auto holder = holdAWrite();
        launch();
        visitAndTap(7);
        // The launch check waited once; none of the 21 writes after it did.
        EXPECT_NEAR(waits.waited(), 3.0, 0.1);
        EXPECT_EQ(rowsIn(kTaps), 0u);
    }

    // Free again: the next write goes through after the kept ones, in order,
    // so every visit has its end.
    visitAndTap(1);
    EXPECT_LT(waits.waited(), 0.1);
    EXPECT_EQ(rowsIn(kEndedVisits), 8u);
    EXPECT_EQ(rowsIn(kTaps), 8u);

    // One went through: the next busy file is waited for again, once.
    {
        const auto holder = holdAWrite();
        visitAndTap(2);
        EXPECT_NEAR(waits.waited(), 3.0, 0.1);
    }
    visitAndTap(1);
    EXPECT_EQ(rowsIn(kEndedVisits), 11u);
    EXPECT_EQ(rowsIn(kTaps), 11u);
    quit();
}

} // namespace
} // namespace coretest

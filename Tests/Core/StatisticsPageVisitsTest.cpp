/*
 * Exercises StatisticsPageVisits, which records how long a screen was shown in the pageDB table
 * and later posts the visit to the collector as a g_page gather. viewLoaded fixes the start time,
 * and each hide writes or updates rows with that start, the hide time and the span between them.
 * The test shows one upload sixty seconds after load, sent only when the visit has ended by then
 * and the user was signed in at the last appearance. Class names are bound as values, durations
 * are written with six decimals, and a database that cannot open leaves the screen working but
 * sends nothing.
 */
#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsPageVisits.h"
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Tests/Support/ServerTest.h"

namespace {

using foundation::Json;

class StatisticsPageVisitsTest : public testsupport::ServerTest {
protected:
    // Creating the database through DeviceRecord ensures pageDB exists and stores the device id,
    // which every page row must carry.
    void SetUp() override
    {
        ServerTest::SetUp();
        database = DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
        deviceId = foundation::UserDefaults::standard().stringForKey("DEVICE_ID");
    }
    void TearDown() override
    {
        ServerTest::TearDown();
        // Tests may switch the default time zone; restoring UTC keeps the time texts of later
        // tests stable.
        foundation::TimeZone::setDefault(foundation::TimeZone::utc());
    }

    void signIn(const std::string& id) { foundation::UserDefaults::standard().setObject(id, "id"); }
    void signOut() { foundation::UserDefaults::standard().removeObjectForKey("id"); }

    std::shared_ptr<StatisticsPageVisits> loadScreen(const std::string& className)
    {
        auto screen = std::make_shared<StatisticsPageVisits>(
            className, StatisticsDatabase::open(StatisticsDatabase::defaultPath(), "打开数据库失败"));
        screen->viewLoaded();
        return screen;
    }

    // Keeps, in arrival order, every request gathered by the test server whose "table" parameter
    // matches.
    std::vector<Json> gathered(const std::string& table)
    {
        std::vector<Json> found;
        for (const auto& params : server().gathered()) {
            if (foundation::textOf(params, "table") == table)
                found.push_back(params);
        }
        return found;
    }
    // Lets every upload started so far reach the collector.
    void settleUploads() { ASSERT_TRUE(testsupport::settle()); }

    std::vector<store::Row> pageRows()
    {
        auto opened = store::Database::open(StatisticsDatabase::defaultPath());
        // Ordering by ID returns rows in insertion order. The open is assumed to succeed here.
        return opened.db->query("select * from pageDB order by ID");
    }

    std::shared_ptr<StatisticsDatabase> database;
    std::string deviceId;
};

TEST_F(StatisticsPageVisitsTest, VisitHiddenAfterTenSecondsIsUploadedOnceAtSixtySeconds)
{
    signIn("1024");
    auto screen = loadScreen("ActivityViewController");
    const auto loadTime = statisticsTimeNow();
    screen->viewWillAppear();
    advance(10);
    const auto hideTime = statisticsTimeNow();
    screen->viewWillDisappear();

    const auto rows = pageRows();
    ASSERT_EQ(rows.size(), 1u);
    // Both DEVICE_ID_APP and DEVICE_ID in pageDB hold the plain identifier from the preferences,
    // not the "@"-suffixed form used in dataCollectionDB.
    EXPECT_EQ(store::textOf(rows[0], "DEVICE_ID_APP"), deviceId);
    EXPECT_EQ(store::textOf(rows[0], "startTime"), loadTime);
    EXPECT_EQ(store::textOf(rows[0], "endTime"), hideTime);
    EXPECT_EQ(store::textOf(rows[0], "jianGeTime"), "10.000000");
    EXPECT_EQ(store::textOf(rows[0], "className"), "ActivityViewController");
    // EXT1_I holds the signed-in user id, and DEVICETYPE is the fixed "2" that also appears as
    // SYS_TYPE in the device row.
    EXPECT_EQ(store::textOf(rows[0], "EXT1_I"), "1024");
    EXPECT_EQ(store::textOf(rows[0], "DEVICETYPE"), "2");
    EXPECT_EQ(store::textOf(rows[0], "DEVICE_ID"), deviceId);

    // 10 + 49 = 59 seconds after load, so nothing may be posted yet; one more second reaches the
    // sixty-second mark.
    advance(49);
    settleUploads();
    EXPECT_TRUE(gathered("g_page").empty()) << "uploaded before 60 s";

    advance(1);
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_page").size() == 1; }));
    const auto params = gathered("g_page").front();
    // The visit goes out as a single record with replace "0". Its keys are uppercase renamings of
    // the row columns, and the unused EXT fields are sent as empty strings.
    EXPECT_EQ(params["replace"], "0");
    ASSERT_EQ(params["datas"].size(), 1u);
    EXPECT_EQ(params["datas"][0], Json({
        { "START_TIME", loadTime },
        { "END_TIME", hideTime },
        { "REMAIN_TIME", "10.000000" },
        { "NAME", "ActivityViewController" },
        { "DEVICE_ID", deviceId },
        { "EXT1_I", "1024" },
        { "EXT2_I", "" },
        { "EXT3_I", "" },
        { "EXT1_S", "" },
        { "EXT2_S", "" },
        { "EXT3_S", "" },
        { "DEVICE_TYPE", "2" },
    }));

    // Ten more minutes bring no second post, because the screen object schedules its upload only
    // once.
    advance(600);
    settleUploads();
    EXPECT_EQ(gathered("g_page").size(), 1u) << "a screen object uploads once";
}

TEST_F(StatisticsPageVisitsTest, VisitHiddenOnlyAfterNinetySecondsIsNeverUploaded)
{
    signIn("1024");
    auto screen = loadScreen("ActivityViewController");
    screen->viewWillAppear();
    // The screen is still visible when the sixty-second mark passes. The later hide writes a
    // 90-second row, but nothing is ever posted.
    advance(90);
    screen->viewWillDisappear();
    advance(120);
    settleUploads();
    EXPECT_TRUE(gathered("g_page").empty());
    EXPECT_EQ(store::textOf(pageRows().at(0), "jianGeTime"), "90.000000");
}

TEST_F(StatisticsPageVisitsTest, SignedOutVisitsAreStoredButNeverPosted)
{
    signOut();
    auto screen = loadScreen("HomeViewController");
    screen->viewWillAppear();
    advance(5);
    screen->viewWillDisappear();
    advance(60);
    settleUploads();

    const auto rows = pageRows();
    ASSERT_EQ(rows.size(), 1u);
    // When signed out, EXT1_I is written as NULL rather than empty text, and no upload follows.
    EXPECT_FALSE(rows[0].at("EXT1_I").has_value()) << "EXT1_I must be NULL";
    EXPECT_EQ(store::textOf(rows[0], "jianGeTime"), "5.000000");
    EXPECT_TRUE(gathered("g_page").empty());
}

TEST_F(StatisticsPageVisitsTest, ShownTwiceWithinAMinuteStampsBothRowsAndUploadsOnce)
{
    signIn("7");
    auto screen = loadScreen("AboutViewController");
    screen->viewWillAppear();
    advance(10);
    screen->viewWillDisappear();
    advance(10);
    screen->viewWillAppear();
    advance(15);
    const auto lastHide = statisticsTimeNow();
    screen->viewWillDisappear();

    // Each appearance adds a row, and after the last hide both rows carry the load time, the
    // latest hide time and the span between them. That span is 10 shown + 10 hidden + 15 shown =
    // 35 seconds, not the 25 seconds visible.
    const auto rows = pageRows();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        EXPECT_EQ(store::textOf(row, "startTime"), screen->locationString());
        EXPECT_EQ(store::textOf(row, "endTime"), lastHide);
        EXPECT_EQ(store::textOf(row, "jianGeTime"), "35.000000");
    }

    // 35 + 25 = 60 seconds after load. The single upload reports the full 35 seconds.
    advance(25);
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_page").size() == 1; }));
    settleUploads();
    EXPECT_EQ(gathered("g_page").size(), 1u);
    EXPECT_EQ(gathered("g_page")[0]["datas"][0]["REMAIN_TIME"], "35.000000");
}

TEST_F(StatisticsPageVisitsTest, SignInStateOfTheLastAppearanceDecides)
{
    // Signed in at the first appearance, signed out at the last: not sent.
    signIn("7");
    auto screen = loadScreen("RightViewController");
    screen->viewWillAppear();
    advance(2);
    screen->viewWillDisappear();
    signOut();
    screen->viewWillAppear();
    advance(2);
    screen->viewWillDisappear();
    advance(60);
    settleUploads();
    EXPECT_TRUE(gathered("g_page").empty());
}

TEST_F(StatisticsPageVisitsTest, ClassNamesWithQuotesAreBoundNotSpliced)
{
    signIn("9");
    // The name mixes quotes with SQL text. Storing it unchanged, with pageDB intact, shows the
    // insert binds it as a value.
    const std::string name = "Bob's \"Screen\"'); drop table pageDB; --";
    auto screen = loadScreen(name);
    screen->viewWillAppear();
    advance(3);
    screen->viewWillDisappear();
    ASSERT_EQ(pageRows().size(), 1u);
    EXPECT_EQ(store::textOf(pageRows()[0], "className"), name);
    EXPECT_EQ(store::textOf(pageRows()[0], "jianGeTime"), "3.000000");

    // 3 + 57 = 60 seconds after load; the posted NAME must also be the unchanged string.
    advance(57);
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_page").size() == 1; }));
    EXPECT_EQ(gathered("g_page")[0]["datas"][0]["NAME"], name);
}

TEST_F(StatisticsPageVisitsTest, VisitSpanningNewYearsMidnightReportsTheTrueDuration)
{
    ASSERT_TRUE(foundation::TimeZone::setDefault("Asia/Shanghai"));
    clock().set(1451577599.0 - 5); // 2015-12-31 23:59:54 in Beijing
    signIn("3");
    auto screen = loadScreen("HomeViewController");
    screen->viewWillAppear();
    advance(20);
    screen->viewWillDisappear();

    const auto row = pageRows().at(0);
    EXPECT_EQ(store::textOf(row, "startTime"), "2015-12-31:23-59-54");
    // Both texts use the local calendar year, and the span is computed from the full dates, so the
    // year change does not distort the 20 seconds.
    EXPECT_EQ(store::textOf(row, "endTime"), "2016-01-01:00-00-14");
    EXPECT_EQ(store::textOf(row, "jianGeTime"), "20.000000");
}

TEST_F(StatisticsPageVisitsTest, DatabaseThatCannotOpenLeavesTheScreenUnharmed)
{
    // A directory with the database's name makes the open fail, and that failure must be logged
    // without breaking the screen's later calls.
    std::filesystem::remove(StatisticsDatabase::defaultPath());
    std::filesystem::create_directory(StatisticsDatabase::defaultPath());
    foundation::LogCapture log;
    signIn("3");
    auto screen = loadScreen("HomeViewController");
    EXPECT_TRUE(log.contains("打开数据库失败"));
    screen->viewWillAppear();
    advance(2);
    screen->viewWillDisappear();
    advance(60);
    settleUploads();
    EXPECT_TRUE(gathered("g_page").empty());
}

TEST_F(StatisticsPageVisitsTest, TheScheduledUploadKeepsItsHolderAlive)
{
    signIn("3");
    // A weak_ptr watches the holder handed to viewLoaded, showing how long the screen's scheduled
    // work keeps it.
    auto holder = std::make_shared<int>(1);
    std::weak_ptr<int> watch = holder;
    {
        auto screen = std::make_shared<StatisticsPageVisits>("HomeViewController", database);
        screen->viewLoaded(std::move(holder));
        screen->viewWillAppear();
        advance(1);
        screen->viewWillDisappear();
    }
    // The screen is gone after the block, yet the holder lives on because the pending upload owns
    // it. It is released once the upload has been sent.
    EXPECT_FALSE(watch.expired());
    advance(59);
    ASSERT_TRUE(testsupport::runUntil([&] { return gathered("g_page").size() == 1; }));
    EXPECT_TRUE(watch.expired());
}

} // namespace

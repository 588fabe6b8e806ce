/*
 * Checks that StatisticsClickEvents::click stores each tap as a touchDB row at once, and that each
 * row later reaches the test server as its own g_event post. SetUp makes DATA.SQLITE with its
 * device record at the default path, keeps the DEVICE_ID that this leaves in UserDefaults, and
 * opens a click recorder on the file. events() picks the g_event posts out of everything the
 * server gathered. The tests move the clock 60 seconds past a click before waiting for its upload.
 */
#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsClickEvents.h"
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Tests/Support/ServerTest.h"

#include <algorithm>

namespace {

using foundation::Json;

class StatisticsClickEventsTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
        deviceId = foundation::UserDefaults::standard().stringForKey("DEVICE_ID");
        screen = std::make_shared<StatisticsClickEvents>(
            StatisticsDatabase::open(StatisticsDatabase::defaultPath(), "打开数据库失败"));
    }

    std::vector<Json> events()
    {
        std::vector<Json> found;
        for (const auto& params : server().gathered()) {
            if (foundation::textOf(params, "table") == "g_event")
                found.push_back(params);
        }
        return found;
    }
    // Asserted by the tests: true once at least count g_event posts have arrived within runUntil's
    // wait.
    bool waitForEvents(size_t count)
    {
        return testsupport::runUntil([&] { return events().size() >= count; });
    }

    std::vector<store::Row> touchRows()
    {
        auto opened = store::Database::open(StatisticsDatabase::defaultPath());
        return opened.db->query("select * from touchDB order by ID");
    }

    std::string deviceId;
    std::shared_ptr<StatisticsClickEvents> screen;
};

TEST_F(StatisticsClickEventsTest, TwoClicksFiveSecondsApartUploadEachTheirOwnRow)
{
    foundation::UserDefaults::standard().setObject("88", "id");
    const auto firstTime = statisticsTimeNow();
    screen->click("1314101", "2", "0", "HomeViewController1314101", "");
    advance(5);
    const auto secondTime = statisticsTimeNow();
    screen->click("1313101", "2", "0", "HomeViewController1313101", "");
    EXPECT_EQ(screen->lastClassNameId(), "HomeViewController1313101");

    // Both rows exist right after the clicks, before any upload, each with the start time read
    // just before its click.
    const auto rows = touchRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(store::textOf(rows[0], "ClassNameID"), "HomeViewController1314101");
    EXPECT_EQ(store::textOf(rows[1], "startTime"), secondTime);

    advance(55);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events()[0]["replace"], "0");
    // EXT1_I carries the "id" set in UserDefaults above, and DEVICE_ID is the one SetUp read.
    // Fields that the click does not fill are uploaded as empty strings.
    EXPECT_EQ(events()[0]["datas"][0], Json({
        { "START_TIME", firstTime },
        { "RESOURCE_ID", "1314101" },
        { "EVENT_TYPE", "2" },
        { "RESULT", "0" },
        { "DEVICE_ID", deviceId },
        { "EXT1_I", "88" },
        { "EXT2_I", "" },
        { "EXT3_I", "" },
        { "EXT1_S", "" },
        { "EXT2_S", "" },
        { "EXT3_S", "" },
        { "DEVICE_TYPE", "2" },
    }));

    // Five more seconds put the clock 60 seconds past the second click. Its upload carries its own
    // start time, not the first click's.
    advance(5);
    ASSERT_TRUE(waitForEvents(2));
    EXPECT_EQ(events()[1]["datas"][0]["RESOURCE_ID"], "1313101");
    EXPECT_EQ(events()[1]["datas"][0]["START_TIME"], secondTime);
}

TEST_F(StatisticsClickEventsTest, ClicksOfOneClassNameIdStillUploadTheirOwnRows)
{
    foundation::UserDefaults::standard().setObject("88", "id");
    // Rows of an earlier run with the same class name id must not be picked.
    screen->click("151010" "1", "2", "0", "HomeViewController151010", "");
    advance(60);
    ASSERT_TRUE(waitForEvents(1));

    // Adjacent literals join, so the resource ids are 1510101, 1510102 and 1510103, while all
    // three clicks share one ClassNameID.
    screen->click("151010" "2", "2", "0", "HomeViewController151010", "");
    advance(1);
    screen->click("151010" "3", "2", "0", "HomeViewController151010", "");
    advance(60);
    ASSERT_TRUE(waitForEvents(3));
    ASSERT_TRUE(testsupport::settle());
    std::vector<std::string> resources;
    for (const auto& event : events())
        resources.push_back(event["datas"][0]["RESOURCE_ID"]);
    // The last two uploads are in flight together, so they may arrive in either order.
    std::sort(resources.begin() + 1, resources.end());
    EXPECT_EQ(resources, (std::vector<std::string> { "1510101", "1510102", "1510103" }));
}

TEST_F(StatisticsClickEventsTest, SignedOutClicksArePostedWithAnEmptyStudentId)
{
    foundation::UserDefaults::standard().removeObjectForKey("id");
    // With no "id" in UserDefaults, EXT1_I is stored as NULL and uploaded as an empty string. The
    // click's fifth argument lands in EXT1_S.
    screen->click("1010101", "1", "0", "WifiViewController1010101", "13800138000");
    const auto rows = touchRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].at("EXT1_I").has_value()) << "EXT1_I must be NULL";
    EXPECT_EQ(store::textOf(rows[0], "EXT1_S"), "13800138000");

    advance(60);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events()[0]["datas"][0]["EXT1_I"], "");
    EXPECT_EQ(events()[0]["datas"][0]["EXT1_S"], "13800138000");
    EXPECT_EQ(events()[0]["datas"][0]["EVENT_TYPE"], "1");
}

TEST_F(StatisticsClickEventsTest, QuotesInValuesSurvive)
{
    // Quotes and an SQL-like tail must come back unchanged, both from touchDB and from the upload.
    const std::string classNameId = "It's\"Screen\"' or '1'='1";
    screen->click("x'1", "2", "0", classNameId, "a'b\"c");
    EXPECT_EQ(store::textOf(touchRows().at(0), "ClassNameID"), classNameId);
    advance(60);
    ASSERT_TRUE(waitForEvents(1));
    EXPECT_EQ(events()[0]["datas"][0]["RESOURCE_ID"], "x'1");
    EXPECT_EQ(events()[0]["datas"][0]["EXT1_S"], "a'b\"c");
}

TEST_F(StatisticsClickEventsTest, IncompleteEventsAreStoredButNotSent)
{
    // Each case leaves exactly one of resource id, event type and result empty.
    struct Case {
        const char* resourceId;
        const char* eventType;
        const char* result;
    } cases[] = { { "", "2", "0" }, { "111010", "", "0" }, { "111010", "2", "" } };
    for (const auto& c : cases)
        screen->click(c.resourceId, c.eventType, c.result, "HomeViewController111010", "");
    advance(60);
    // Once settle returns true, an empty list means no g_event post was sent for any of the three
    // rows.
    ASSERT_TRUE(testsupport::settle());
    EXPECT_EQ(touchRows().size(), 3u);
    EXPECT_TRUE(events().empty());
}

TEST_F(StatisticsClickEventsTest, UploadRequestIsTheCollectorsFormPost)
{
    screen->click("1311101", "2", "0", "HomeViewController1311101", "");
    advance(60);
    // The collector expects one urlencoded form field, params, whose value is JSON naming the
    // table and holding the rows in a datas array.
    const auto request = waitForRequest(refserver::kGatherPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    ASSERT_EQ(request->fields.size(), 1u);
    EXPECT_EQ(request->fields[0].first, "params");
    const auto params = foundation::parseJson(request->fields[0].second);
    EXPECT_EQ(params["table"], "g_event");
    EXPECT_TRUE(params["datas"].is_array());
}

} // namespace

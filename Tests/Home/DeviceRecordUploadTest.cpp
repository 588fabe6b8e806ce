/*
 * Drives DeviceRecordUpload against the test server and the statistics database. Each test starts
 * from a seeded device row and changes it with raw SQL where it needs to. It then asks for one
 * upload through getMessage, or lets the timer fire by advancing time. Uploads are counted from
 * the server's gathered parameters whose table is g_app, after settling so that pending requests
 * have finished. The tests pin the sixty-second period, the record's twelve members and its
 * envelope, and the cases that send nothing: a missing row, an empty or NULL key column, or a
 * database that cannot open.
 */
#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Home/HomeScreen/DeviceRecordUpload.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Tests/Support/ServerTest.h"

namespace {

using foundation::Json;

class DeviceRecordUploadTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // Seeds the device row in the default statistics database; deviceId is read only
        // afterwards, and the uploaded record's DEVICE_ID is expected to equal it.
        DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
        deviceId = foundation::UserDefaults::standard().stringForKey("DEVICE_ID");
    }

    std::vector<Json> uploads()
    {
        std::vector<Json> found;
        // Requests for other tables are skipped, so only device records are counted.
        for (const auto& params : server().gathered()) {
            if (foundation::textOf(params, "table") == "g_app")
                found.push_back(params);
        }
        return found;
    }
    size_t uploadsAfterSettling()
    {
        // Settling first lets requests started by the timer reach the server before they are
        // counted; a failed settle is reported, but the count is still returned.
        EXPECT_TRUE(testsupport::settle());
        return uploads().size();
    }

    void execute(const std::string& sql)
    {
        // Opens its own connection to the path SetUp seeded, so the change is in place before the
        // next DeviceRecordUpload reads the row.
        auto opened = store::Database::open(StatisticsDatabase::defaultPath());
        ASSERT_TRUE(opened.db->exec(sql)) << opened.db->lastError();
    }

    std::string deviceId;
};

TEST_F(DeviceRecordUploadTest, NoAttemptAtLoadThenOneEverySixtySeconds)
{
    auto upload = std::make_shared<DeviceRecordUpload>();
    upload->startTimer();
    // The timeline: nothing at start, nothing at 59 s, the first upload at 60 s and the second at
    // 120 s.
    EXPECT_EQ(uploadsAfterSettling(), 0u);
    advance(59);
    EXPECT_EQ(uploadsAfterSettling(), 0u);
    advance(1);
    EXPECT_EQ(uploadsAfterSettling(), 1u);
    advance(60);
    EXPECT_EQ(uploadsAfterSettling(), 2u);
    EXPECT_EQ(uploads()[0], uploads()[1]) << "the same record every minute";
}

TEST_F(DeviceRecordUploadTest, TheTimerKeepsTheHomeScreenAlive)
{
    auto home = std::make_shared<int>(0);
    std::weak_ptr<int> watch = home;
    // The upload object is a temporary with no outside owner. Three uploads after 180 s show that
    // the timer keeps it running, and watch shows that the object passed in is kept alive too.
    std::make_shared<DeviceRecordUpload>()->startTimer(std::move(home));
    advance(180);
    EXPECT_FALSE(watch.expired());
    EXPECT_EQ(uploadsAfterSettling(), 3u);
}

TEST_F(DeviceRecordUploadTest, TheRecordAndItsEnvelope)
{
    ASSERT_TRUE(std::make_shared<DeviceRecordUpload>()->getMessage());
    const auto request = waitForRequest(refserver::kGatherPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
    ASSERT_EQ(request->fields.size(), 1u);
    EXPECT_EQ(request->fields[0].first, "params");

    // The envelope parses back from the field's text.
    const auto params = foundation::parseJson(request->fields[0].second);
    ASSERT_TRUE(params.is_object());
    EXPECT_EQ(params["table"], "g_app");
    EXPECT_EQ(params["replace"], "1");
    ASSERT_TRUE(params["datas"].is_array());
    ASSERT_EQ(params["datas"].size(), 1u);
    const auto& record = params["datas"][0];
    // ID joins DEVICE_ID and APP_VER with '@': a device id of X gives X@20150707.
    EXPECT_EQ(record["ID"], deviceId + "@20150707");
    EXPECT_EQ(record["DEVICE_ID"], deviceId);
    EXPECT_EQ(record["APP_VER"], "20150707");
    EXPECT_EQ(record["APP_VER_S"], "2.0");
    EXPECT_EQ(record["SYS_TYPE"], "2");
    EXPECT_EQ(record["SYS_VER"], "8.1");
    EXPECT_EQ(record["DEVICE_TYPE"], "iPhone5s(Global)");
    EXPECT_EQ(record["INSTALL_TIME"], foundation::UserDefaults::standard().stringForKey("FirstTime"));
    for (const char* empty : { "UNINSTALL_TIME", "PHONE1", "PHONE2", "MODE" })
        EXPECT_EQ(record[empty], "") << empty;
    // Twelve members: the eight with values and the four empty ones above, with nothing else
    // added.
    EXPECT_EQ(record.size(), 12u);
}

TEST_F(DeviceRecordUploadTest, AnEmptyOrNullKeyColumnSendsNothing)
{
    for (const char* column : { "DEVICE_ID_APP", "DEVICE_ID", "APP_VER", "APP_VER_S" }) {
        for (const char* value : { "''", "NULL" }) {
            // There are eight runs: each of four columns is set once to empty text and once to
            // NULL. After each run the table is emptied and seeded again, so the next run starts
            // from one complete row.
            execute(std::string("update dataCollectionDB set ") + column + " = " + value);
            EXPECT_FALSE(std::make_shared<DeviceRecordUpload>()->getMessage()) << column << " = " << value;
            execute("delete from dataCollectionDB");
            DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
        }
    }
    EXPECT_EQ(uploadsAfterSettling(), 0u);
}

TEST_F(DeviceRecordUploadTest, NoDeviceRowSendsNothing)
{
    execute("delete from dataCollectionDB");
    EXPECT_FALSE(std::make_shared<DeviceRecordUpload>()->getMessage());
    EXPECT_EQ(uploadsAfterSettling(), 0u);
}

TEST_F(DeviceRecordUploadTest, OtherNullColumnsAreSentAsEmptyText)
{
    execute("update dataCollectionDB set SYS_VER = NULL, DEVICE_TYPE = NULL, INSTALL_TIME = NULL, SYS_TYPE = NULL");
    ASSERT_TRUE(std::make_shared<DeviceRecordUpload>()->getMessage());
    ASSERT_EQ(uploadsAfterSettling(), 1u);
    const auto record = uploads()[0]["datas"][0];
    for (const char* member : { "SYS_VER", "DEVICE_TYPE", "INSTALL_TIME", "SYS_TYPE" }) {
        // is_string rejects a JSON null, so a NULL column must arrive as the empty string and not
        // as null.
        ASSERT_TRUE(record[member].is_string()) << member;
        EXPECT_EQ(record[member], "") << member;
    }
}

TEST_F(DeviceRecordUploadTest, WithTwoDeviceRowsOnlyTheLastIsSent)
{
    // The new row leaves SYS_VER and the other unnamed columns NULL. Its ID together with an empty
    // SYS_VER shows that the whole record comes from that single row.
    execute("insert into dataCollectionDB (DEVICE_ID_APP, DEVICE_ID, APP_VER, APP_VER_S) "
            "values ('SECOND@20150707', 'SECOND', '20150707', '2.0')");
    ASSERT_TRUE(std::make_shared<DeviceRecordUpload>()->getMessage());
    ASSERT_EQ(uploadsAfterSettling(), 1u);
    EXPECT_EQ(uploads()[0]["datas"][0]["ID"], "SECOND@20150707");
    EXPECT_EQ(uploads()[0]["datas"][0]["SYS_VER"], "");
}

TEST_F(DeviceRecordUploadTest, DatabaseThatCannotOpenSendsNothing)
{
    auto upload = std::make_shared<DeviceRecordUpload>(
        StatisticsDatabase::open(dataDir() / "missing" / "DATA.SQLITE", "open fail...."));
    EXPECT_FALSE(upload->getMessage());
    EXPECT_EQ(uploadsAfterSettling(), 0u);
}

TEST_F(DeviceRecordUploadTest, CollectorFailureIsIgnored)
{
    // Every request to the gather path gets status 500. Two requests after 120 s show that the
    // timer keeps firing after a failure.
    server().script(refserver::kGatherPath, refserver::ScriptedAnswer::withStatus(500).always());
    auto upload = std::make_shared<DeviceRecordUpload>();
    upload->startTimer();
    advance(120);
    ASSERT_TRUE(testsupport::settle());
    EXPECT_EQ(server().requestsTo(refserver::kGatherPath).size(), 2u);
}

} // namespace

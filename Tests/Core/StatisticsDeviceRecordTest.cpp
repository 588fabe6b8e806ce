/*
 * Checks the device record kept by the statistics code. The first call to createDBWithPath builds
 * the database file under the data directory with three tables and a single device row, and writes
 * the generated identifier to the user defaults file on disk. The identifier is a 32-character
 * uppercase hex string made once per data directory. It survives the deletion of both the
 * preferences entry and the database file, while a value already in the preferences is adopted as
 * it is. Further tests cover the model names read from Settings, the uniqueness of fresh
 * identifiers, and a database whose directory is absent, which logs a message and yields no
 * record.
 */
#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/Database.h"
#include "Tests/Support/PlatformTest.h"

#include <gmock/gmock.h>

namespace {

using foundation::UserDefaults;

class StatisticsDeviceRecordTest : public testsupport::PlatformTest {
protected:
    // The first test asserts that this equals StatisticsDatabase::defaultPath, so the other tests
    // can read the code's own database through it.
    std::filesystem::path databasePath() const { return dataDir() / "Documents" / "DATA.SQLITE"; }

    // Opens a fresh connection on every call so each query sees what the code under test has
    // written. If opening fails, it records a failure with the error text and returns no rows
    // instead of touching a null db.
    std::vector<store::Row> rows(const std::string& sql)
    {
        auto opened = store::Database::open(databasePath());
        EXPECT_TRUE(opened) << opened.error;
        return opened ? opened.db->query(sql) : std::vector<store::Row> {};
    }
};

TEST_F(StatisticsDeviceRecordTest, FirstRunCreatesTheThreeTablesAndOneDeviceRow)
{
    ASSERT_EQ(StatisticsDatabase::defaultPath(), databasePath());
    auto database = DeviceRecord::createDBWithPath(databasePath());
    ASSERT_TRUE(database->isOpen());

    std::vector<std::string> tables;
    // The not like filter drops SQLite's internal tables, and ordering by name makes the
    // ElementsAre check independent of creation order.
    for (const auto& row : rows("select name from sqlite_master where type = 'table' and name not like 'sqlite_%' order by name"))
        tables.push_back(store::textOf(row, "name"));
    EXPECT_THAT(tables, testing::ElementsAre("dataCollectionDB", "pageDB", "touchDB"));

    const auto devices = rows("select * from dataCollectionDB");
    ASSERT_EQ(devices.size(), 1u);
    const auto& device = devices.front();
    const auto deviceId = store::textOf(device, "DEVICE_ID");
    EXPECT_THAT(deviceId, testing::MatchesRegex("[0-9A-F]{32}"));
    // DEVICE_ID_APP is the identifier joined by "@" to the same value that is stored as APP_VER.
    EXPECT_EQ(store::textOf(device, "DEVICE_ID_APP"), deviceId + "@20150707");
    EXPECT_EQ(store::textOf(device, "APP_VER"), "20150707");
    EXPECT_EQ(store::textOf(device, "APP_VER_S"), "2.0");
    EXPECT_EQ(store::textOf(device, "SYS_TYPE"), "2");
    EXPECT_EQ(store::textOf(device, "SYS_VER"), "8.1");
    EXPECT_EQ(store::textOf(device, "DEVICE_TYPE"), "iPhone5s(Global)");
    // The install time is the run loop clock's current time, so this comparison holds because the
    // clock does not move during the test.
    EXPECT_EQ(store::textOf(device, "INSTALL_TIME"), statisticsTimeNow());
    // These columns must exist and hold empty text rather than NULL; has_value tells the two
    // apart.
    for (const char* empty : { "UNINSTALL_TIME", "PHONE1", "PHONE2", "MODE" }) {
        ASSERT_TRUE(device.at(empty).has_value()) << empty;
        EXPECT_EQ(*device.at(empty), "") << empty;
    }

    auto& defaults = UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey("DEVICE_ID"), deviceId);
    EXPECT_EQ(defaults.stringForKey("FirstTime"), statisticsTimeNow());
    // Stored on disk, not only in memory.
    UserDefaults reread(defaults.file());
    EXPECT_EQ(reread.stringForKey("DEVICE_ID"), deviceId);
}

TEST_F(StatisticsDeviceRecordTest, TheRecordNamesTheMachineAndSystemFromSettings)
{
    // DeviceRecord::make reads both values from Settings. "iPhone7,1" becomes "iPhone6Plus",
    // without the space that deviceString gives it.
    foundation::Settings::set("MACHINE", "iPhone7,1");
    foundation::Settings::set("SYSTEM_VERSION", "8.4.1");
    const auto record = DeviceRecord::make("ABC", "2015-07-07:09-05-30");
    EXPECT_EQ(record.DEVICE_TYPE, "iPhone6Plus");
    EXPECT_EQ(record.SYS_VER, "8.4.1");
    EXPECT_EQ(record.DEVICE_ID_APP, "ABC@20150707");
    EXPECT_EQ(record.INSTALL_TIME, "2015-07-07:09-05-30");
}

TEST_F(StatisticsDeviceRecordTest, TheDeviceIdIsMadeOncePerDataDirectory)
{
    const auto first = DeviceRecord::deviceId();
    EXPECT_THAT(first, testing::MatchesRegex("[0-9A-F]{32}"));
    EXPECT_EQ(DeviceRecord::deviceId(), first);
    // Neither the preferences nor DATA.SQLITE hold the only copy.
    UserDefaults::standard().removeObjectForKey("DEVICE_ID");
    std::filesystem::remove(databasePath());
    // Both copies are gone, yet the same identifier comes back, so it is also held in a further
    // place tied to the data directory.
    EXPECT_EQ(DeviceRecord::deviceId(), first);

    const auto other = dataDir() / "other";
    // A different data directory yields a different identifier, and switching back returns the
    // first one, so the switch does not overwrite it.
    foundation::Paths::setDataDir(other);
    EXPECT_NE(DeviceRecord::deviceId(), first);
    foundation::Paths::setDataDir(dataDir());
    EXPECT_EQ(DeviceRecord::deviceId(), first);
}

TEST_F(StatisticsDeviceRecordTest, AnEarlierInstallationKeepsTheDeviceIdItsPreferencesHold)
{
    // An identifier already in the preferences is adopted rather than replaced, and once read it
    // outlives the removal of that entry, just like a generated one.
    UserDefaults::standard().setObject("0123456789ABCDEF0123456789ABCDEF", "DEVICE_ID");
    EXPECT_EQ(DeviceRecord::deviceId(), "0123456789ABCDEF0123456789ABCDEF");
    UserDefaults::standard().removeObjectForKey("DEVICE_ID");
    EXPECT_EQ(DeviceRecord::deviceId(), "0123456789ABCDEF0123456789ABCDEF");
}

TEST_F(StatisticsDeviceRecordTest, EachNewIdentifierIsUnique)
{
    const auto first = DeviceRecord::makeDeviceId();
    EXPECT_THAT(first, testing::MatchesRegex("[0-9A-F]{32}"));
    EXPECT_NE(first, DeviceRecord::makeDeviceId());
}

TEST_F(StatisticsDeviceRecordTest, DatabaseThatCannotOpenIsLoggedAndHarmless)
{
    foundation::LogCapture log;
    // The "missing" directory does not exist, so the open fails. The log must then contain the
    // message, lastDeviceRecord must be empty, and the preferences must still receive an
    // identifier.
    auto database = DeviceRecord::createDBWithPath(dataDir() / "missing" / "DATA.SQLITE");
    EXPECT_FALSE(database->isOpen());
    EXPECT_TRUE(log.contains("open fail...."));
    EXPECT_FALSE(database->lastDeviceRecord());
    EXPECT_FALSE(UserDefaults::standard().stringForKey("DEVICE_ID").empty());
}

TEST_F(StatisticsDeviceRecordTest, DeviceStringMapsTheWholeModelTable)
{
    const std::pair<const char*, const char*> cases[] = {
        { "iPhone1,1", "iPhone 1G" },
        { "iPhone1,2", "iPhone 3G" },
        { "iPhone2,1", "iPhone 3GS" },
        { "iPhone3,1", "iPhone 4" },
        { "iPhone3,3", "Verizon iPhone 4" },
        { "iPhone4,1", "iPhone 4S" },
        { "iPhone5,1", "iPhone 5 (GSM)" },
        { "iPhone5,2", "iPhone 5 (GSM+CDMA)" },
        { "iPhone5,3", "iPhone 5c (GSM)" },
        { "iPhone5,4", "iPhone 5c (Global)" },
        { "iPhone6,1", "iPhone 5s (GSM)" },
        { "iPhone6,2", "iPhone 5s (Global)" },
        { "iPhone7,1", "iPhone6 Plus" },
        { "iPhone7,2", "iPhone6" },
        // Not in the table: returned as they are.
        { "iPhone3,2", "iPhone3,2" },
        { "iPhone8,1", "iPhone8,1" },
        { "iPad4,1", "iPad4,1" },
        { "x86_64", "x86_64" },
        { "", "" },
    };
    // Each machine string is checked twice: passed directly, and read from the MACHINE setting by
    // the overload without arguments, so both paths must agree.
    for (const auto& [machine, name] : cases) {
        EXPECT_EQ(DeviceRecord::deviceString(machine), name) << machine;
        foundation::Settings::set("MACHINE", machine);
        EXPECT_EQ(DeviceRecord::deviceString(), name) << machine;
    }
}

} // namespace

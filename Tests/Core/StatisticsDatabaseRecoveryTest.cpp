// A DATA.SQLITE that cannot hold the statistics is moved aside and made again
// with the same device, whatever the damage, so the statistics never stop
// for good: damage found at the next start by the launch check, and damage
// that a statement of the running app runs into.

#include "Tests/Core/AppDelegateTestSupport.h"

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsClickEvents.h"
#include "Class/Core/Statistics/StatisticsPageVisits.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"
#include "Platform/Store/Database.h"
#include "Tests/Platform/Store/FileDamage.h"
#include "Tests/Platform/Store/FullDisk.h"
#include "Tests/Platform/Store/KillPoints.h"

#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>

namespace coretest {
namespace {

struct CorruptCase {
    const char* name;
    void (*damage)(const std::filesystem::path&);
};

// Test names and gtest's output show the case's name, not its bytes.
void PrintTo(const CorruptCase& c, std::ostream* os) { *os << c.name; }

void writeOtherSchema(const std::filesystem::path& path)
{
    filedamage::replaceWith(path, "");
    auto opened = store::Database::open(path);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.db->exec("create table pageDB (ID INTEGER PRIMARY KEY, className TEXT)"));
}

// All three tables, but touchDB without the columns of the event's result
// and class name id, and pageDB's className declared as a number.
void writeWrongColumns(const std::filesystem::path& path)
{
    filedamage::replaceWith(path, "");
    auto opened = store::Database::open(path);
    ASSERT_TRUE(opened) << opened.error;
    ASSERT_TRUE(opened.db->exec(
        "create table dataCollectionDB (ID INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, DEVICE_ID_APP TEXT,"
        "DEVICE_ID TEXT,APP_VER TEXT, APP_VER_S TEXT, SYS_TYPE TEXT, SYS_VER TEXT,DEVICE_TYPE TEXT,INSTALL_TIME "
        "TEXT,UNINSTALL_TIME TEXT,PHONE1 TEXT,PHONE2 TEXT,MODE TEXT);"
        "create table pageDB (ID INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, DEVICE_ID_APP TEXT,startTime TEXT,"
        "endTime TEXT,jianGeTime TEXT, className INTEGER, EXT1_I TEXT, EXT2_I TEXT, EXT3_I TEXT, EXT1_S TEXT, "
        "EXT2_S TEXT, EXT3_S TEXT, DEVICETYPE TEXT, DEVICE_ID TEXT);"
        "create table touchDB (ID INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, startTime TEXT,RESOURCE_ID TEXT,"
        "EVENTTYPE TEXT, EXT1_I TEXT, EXT2_I TEXT, EXT3_I TEXT, EXT1_S TEXT, EXT2_S TEXT, EXT3_S TEXT, "
        "DEVICETYPE TEXT, DEVICE_ID TEXT)"))
        << opened.db->lastError();
}

bool writableByThisProcess(const std::filesystem::path& path) { return ::access(path.c_str(), W_OK) == 0; }

class StatisticsDatabaseRecovery : public AppTest {
protected:
    static std::filesystem::path statisticsPath() { return foundation::Paths::documentPath("DATA.SQLITE"); }

    static std::vector<std::string> movedAside() { return filedamage::movedAside(statisticsPath()); }

    size_t gathered(const char* table)
    {
        size_t count = 0;
        for (const auto& params : server().gathered())
            count += foundation::textOf(params, "table") == table;
        return count;
    }

    // The installation as its first start left it.
    std::string installOnce()
    {
        launch();
        quit();
        return foundation::UserDefaults::standard().stringForKey("DEVICE_ID");
    }

    // One screen's visit and one tap, each on a connection of its own, as two
    // screens opened on the file would have; both reach the collector.
    void visitAndTap()
    {
        foundation::UserDefaults::standard().setObject("1024", "id");
        auto visit = std::make_shared<StatisticsPageVisits>(
            "ActivityViewController", StatisticsDatabase::open(statisticsPath(), "打开数据库失败"));
        auto clicks = std::make_shared<StatisticsClickEvents>(
            StatisticsDatabase::open(statisticsPath(), "打开数据库失败"));
        const size_t pagesBefore = gathered("g_page"), eventsBefore = gathered("g_event");
        visit->viewLoaded();
        visit->viewWillAppear();
        clicks->click("1314101", "2", "0", "HomeViewController1314101", "");
        advance(5);
        visit->viewWillDisappear();
        advance(60);
        EXPECT_TRUE(testsupport::runUntil([&] {
            return gathered("g_page") == pagesBefore + 1 && gathered("g_event") == eventsBefore + 1;
        }));
    }

    // The file holds the three tables and the installation's device record.
    static void expectMadeAgainFor(const std::string& deviceId)
    {
        ASSERT_EQ(StatisticsDatabase::check(statisticsPath()).verdict, StatisticsDatabase::Verdict::Usable);
        auto opened = store::Database::open(statisticsPath());
        ASSERT_TRUE(opened) << opened.error;
        const auto devices = opened.db->query("select * from dataCollectionDB");
        ASSERT_EQ(devices.size(), 1u);
        EXPECT_EQ(store::textOf(devices[0], "DEVICE_ID"), deviceId);
        EXPECT_EQ(store::textOf(devices[0], "INSTALL_TIME"), "2015-07-07:15-30-00");
        EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("DEVICE_ID"), deviceId);
    }
};

// The three tables of a file, as many as it holds.
size_t tablesIn(const killpoints::State& state)
{
    testsupport::TempDir scratch;
    const auto copy = scratch.path() / "DATA.SQLITE";
    killpoints::restore(state, copy);
    auto opened = store::Database::open(copy);
    EXPECT_TRUE(opened) << opened.error;
    return opened ? opened.db->query("select name from sqlite_master where type = 'table' and name in "
                                     "('dataCollectionDB', 'pageDB', 'touchDB')").size()
                  : 0;
}

// A first start killed while it makes DATA.SQLITE, at any write to the file
// or its log: the file holds all three tables or none, and the next start
// completes it, as a new file is completed, instead of moving it aside.
TEST_F(StatisticsDatabaseRecovery, AFirstStartKilledAtAnyMomentIsCompletedAtTheNextStart)
{
    std::vector<killpoints::State> states;
    {
        killpoints::KillPoints points(statisticsPath());
        launch();
        states = points.states();
    }
    quit();
    const auto deviceId = foundation::UserDefaults::standard().stringForKey("DEVICE_ID");
    ASSERT_FALSE(deviceId.empty());
    ASSERT_GT(states.size(), 2u);

    size_t withSomeTables = 0, movedAsideAtTheNextStart = 0;
    for (size_t i = 0; i < states.size(); ++i) {
        SCOPED_TRACE("kill point " + std::to_string(i + 1) + " of " + std::to_string(states.size()));
        const size_t tables = tablesIn(states[i]);
        withSomeTables += tables != 0 && tables != 3;
        killpoints::restore(states[i], statisticsPath());
        launch();
        quit();
        const auto aside = movedAside();
        movedAsideAtTheNextStart += !aside.empty();
        for (const auto& name : aside)
            std::filesystem::remove(statisticsPath().parent_path() / name);
        expectMadeAgainFor(deviceId);
    }
    EXPECT_EQ(withSomeTables, 0u) << "of " << states.size() << " kill points";
    EXPECT_EQ(movedAsideAtTheNextStart, 0u) << "of " << states.size() << " kill points";
}

class FoundAtLaunch : public StatisticsDatabaseRecovery, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(FoundAtLaunch, IsMovedAsideAndMadeAgainWithTheSameDevice)
{
    const auto deviceId = installOnce();
    ASSERT_FALSE(deviceId.empty());
    GetParam().damage(statisticsPath());
    // A process that may write any file writes a read-only one all the same.
    const bool unusable = std::string(GetParam().name) != "ReadOnlyFile" || !writableByThisProcess(statisticsPath());

    advance(3600);
    launch();
    if (unusable) {
        // An hour after the first start, 2015-07-07 15:30:00 in the pinned zone.
        EXPECT_THAT(movedAside(), testing::ElementsAre("DATA.SQLITE.corrupt-20150707-163000"));
        expectMadeAgainFor(deviceId);
    }
    visitAndTap();

    // A usable file stays where it is.
    quit();
    launch();
    EXPECT_EQ(movedAside().size(), unusable ? 1u : 0u);
    visitAndTap();
}

INSTANTIATE_TEST_SUITE_P(Files, FoundAtLaunch,
                         ::testing::Values(CorruptCase { "Garbage", filedamage::writeGarbage },
                                           CorruptCase { "OtherSchema", writeOtherSchema },
                                           CorruptCase { "WrongColumns", writeWrongColumns },
                                           CorruptCase { "EverySeventhByteFlipped",
                                                         filedamage::flipEverySeventhByteAfterFirstPage },
                                           CorruptCase { "PageThreeZeroed", filedamage::zeroPageThree },
                                           CorruptCase { "ReadOnlyFormat", filedamage::markReadOnlyFormat },
                                           CorruptCase { "ReadOnlyFile", filedamage::makeReadOnly }),
                         [](const auto& info) { return std::string(info.param.name); });

class FoundByAStatement : public StatisticsDatabaseRecovery, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(FoundByAStatement, IsMovedAsideOnceAndTheStatisticsGoOnInTheSameRun)
{
    const auto deviceId = installOnce();
    launch();
    // The damage happens while the app runs, after the launch check.
    GetParam().damage(statisticsPath());
    foundation::LogCapture log;

    visitAndTap();
    EXPECT_THAT(movedAside(), testing::ElementsAre("DATA.SQLITE.corrupt-20150707-153000"));
    EXPECT_TRUE(log.contains("DATA.SQLITE unusable ("));
    expectMadeAgainFor(deviceId);

    // Later screens write to the new file; the next start keeps it.
    visitAndTap();
    quit();
    launch();
    EXPECT_EQ(movedAside().size(), 1u);
    visitAndTap();
}

INSTANTIATE_TEST_SUITE_P(Files, FoundByAStatement,
                         ::testing::Values(CorruptCase { "Garbage", filedamage::writeGarbage },
                                           CorruptCase { "EverySeventhByteFlipped",
                                                         filedamage::flipEverySeventhByteAfterFirstPage },
                                           CorruptCase { "PageThreeZeroed", filedamage::zeroPageThree },
                                           CorruptCase { "ReadOnlyFormat", filedamage::markReadOnlyFormat }),
                         [](const auto& info) { return std::string(info.param.name); });

// Another connection writing, or a full disk, says nothing of the file: at
// launch and in any statement that meets it, the statement fails and the
// file stays with its rows; once the file is free, the statistics go on in it.
struct Obstacle {
    const char* name;
    // Makes the file busy, or the disk full, while what it returns lives.
    std::shared_ptr<void> (*begin)(const std::filesystem::path&);
};

void PrintTo(const Obstacle& c, std::ostream* os) { *os << c.name; }

std::shared_ptr<void> holdAWrite(const std::filesystem::path& path)
{
    auto opened = store::Database::open(path);
    EXPECT_TRUE(opened) << opened.error;
    std::shared_ptr<store::Database> holder = std::move(opened.db);
    // Closing the connection rolls the transaction back.
    EXPECT_TRUE(holder && holder->exec("BEGIN IMMEDIATE"));
    return holder;
}

std::shared_ptr<void> fillTheDisk(const std::filesystem::path&) { return std::make_shared<fulldisk::FullDisk>(); }

class BusyOrFullAtLaunch : public StatisticsDatabaseRecovery, public ::testing::WithParamInterface<Obstacle> {
protected:
    static size_t storedRows()
    {
        auto opened = store::Database::open(statisticsPath());
        EXPECT_TRUE(opened) << opened.error;
        return opened ? opened.db->query("select ID from pageDB union all select ID from touchDB").size() : 0;
    }
};

TEST_P(BusyOrFullAtLaunch, TheFileIsKeptWithItsRowsAndTheStatisticsGoOnInIt)
{
    // The busy timeout is a few seconds; a tenth keeps the test short.
    foundation::Settings::set("DATABASE_BUSY_TIMEOUT", "0.1");
    const auto deviceId = installOnce();
    launch();
    visitAndTap();
    quit();
    const size_t rows = storedRows();
    ASSERT_GT(rows, 0u);
    const auto file = store::fileIdentity(statisticsPath());
    // As at a process start: no connection left open on the file.
    ASSERT_FALSE(std::filesystem::exists(statisticsPath().string() + "-shm"));

    advance(3600);
    {
        const auto obstacle = GetParam().begin(statisticsPath());
        foundation::LogCapture log;
        launch();
        EXPECT_TRUE(log.contains("DATA.SQLITE could not be checked (")) << testing::PrintToString(log.lines());
        EXPECT_FALSE(log.contains("moved aside"));
        // A statement of the running app meets the same, and fails alone.
        auto statistics = StatisticsDatabase::open(statisticsPath(), "打开数据库失败");
        EXPECT_FALSE(statistics->insertClickEvent({ .classNameId = "HomeViewController1314101" }));
        EXPECT_THAT(movedAside(), testing::IsEmpty());
        quit();
    }
    EXPECT_THAT(movedAside(), testing::IsEmpty());
    EXPECT_EQ(store::fileIdentity(statisticsPath()), file);
    EXPECT_EQ(storedRows(), rows);

    launch();
    visitAndTap();
    EXPECT_THAT(movedAside(), testing::IsEmpty());
    EXPECT_EQ(store::fileIdentity(statisticsPath()), file);
    EXPECT_GT(storedRows(), rows);
    expectMadeAgainFor(deviceId);
}

INSTANTIATE_TEST_SUITE_P(Files, BusyOrFullAtLaunch,
                         ::testing::Values(Obstacle { "AnotherConnectionWrites", holdAWrite },
                                           Obstacle { "DiskFull", fillTheDisk }),
                         [](const auto& info) { return std::string(info.param.name); });


} // namespace
} // namespace coretest

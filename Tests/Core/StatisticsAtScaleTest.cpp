// DATA.SQLITE at the size it reaches over an installation's life: the lookup
// indexes and the write-ahead journal change how fast the page visit's
// statements run, never which rows they touch or return.

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Store/Database.h"
#include "Tests/Support/PlatformTest.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

// Rows per table; IDs run from 1 to kRows because each insert fills a new, empty table in order of
// i.
constexpr int kRows = 100000;

// The installation's schemas, byte for byte.
constexpr const char* kCreateStatements[] = {
    "CREATE TABLE dataCollectionDB (ID INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, "
    "DEVICE_ID_APP TEXT,DEVICE_ID TEXT,APP_VER TEXT, APP_VER_S TEXT, SYS_TYPE TEXT, SYS_VER TEXT,"
    "DEVICE_TYPE TEXT,INSTALL_TIME TEXT,UNINSTALL_TIME TEXT,PHONE1 TEXT,PHONE2 TEXT,MODE TEXT)",
    "CREATE TABLE pageDB (ID INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, "
    "DEVICE_ID_APP TEXT,startTime TEXT,endTime TEXT,jianGeTime TEXT, className TEXT, EXT1_I TEXT, "
    "EXT2_I TEXT, EXT3_I TEXT, EXT1_S TEXT, EXT2_S TEXT, EXT3_S TEXT, DEVICETYPE TEXT, DEVICE_ID TEXT)",
    "CREATE TABLE touchDB (ID INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, "
    "startTime TEXT,RESOURCE_ID TEXT,EVENTTYPE TEXT, RESULT TEXT,ClassNameID TEXT, EXT1_I TEXT, "
    "EXT2_I TEXT, EXT3_I TEXT, EXT1_S TEXT, EXT2_S TEXT, EXT3_S TEXT, DEVICETYPE TEXT, DEVICE_ID TEXT)",
};

class StatisticsAtScaleTest : public testsupport::PlatformTest {
protected:
    std::filesystem::path path(const char* name) const { return dataDir() / name; }

    // A file as an installation without the indexes left it: 100,000 page
    // visits and click events of 50 screens; pairs of visits share a start.
    void fill(const std::filesystem::path& file)
    {
        auto opened = store::Database::open(file);
        ASSERT_TRUE(opened) << opened.error;
        auto& db = *opened.db;
        for (const char* create : kCreateStatements)
            ASSERT_TRUE(db.exec(create)) << db.lastError();
        // Made by SQLite itself: 100,000 statements through the sanitizers would take minutes.
        const std::string rows = "with recursive n(i) as (select 0 union all select i + 1 from n where i < "
            + std::to_string(kRows - 1) + ") ";
        // Integer division makes rows i and i+1 (for even i) share one start, and each pair starts
        // 30 seconds after the one before. pageDB and touchDB rows of the same i get the same
        // start.
        const std::string start = "strftime('%Y-%m-%d:%H-%M-%S', 1400000000 + (i / 2) * 30, 'unixepoch')";
        // Rows with i % 4 of 0 or 1 are Screen0ViewController; the rest are Screen(i %
        // 50)ViewController. So a pair starting at i % 4 = 0 holds two Screen0 visits, and the
        // next pair holds two different screens: i = 6 and 7 give Screen6 and Screen7. EXT1_I
        // holds i.
        ASSERT_TRUE(db.exec(rows + "insert into pageDB (DEVICE_ID_APP, startTime, endTime, jianGeTime, className, "
                                   "EXT1_I, DEVICETYPE, DEVICE_ID) select 'D', " + start + ", '', '', "
                                   "case when i % 4 < 2 then 'Screen0ViewController' else 'Screen' || (i % 50) || "
                                   "'ViewController' end, i, '2', 'D' from n"))
            << db.lastError();
        // Each click's ClassNameID is its screen's name plus "151010", so touch row ID 8 (i = 7)
        // is Screen7ViewController151010.
        ASSERT_TRUE(db.exec(rows + "insert into touchDB (startTime, RESOURCE_ID, EVENTTYPE, RESULT, ClassNameID, "
                                   "DEVICETYPE, DEVICE_ID) select " + start + ", 'r', '1', '1', 'Screen' || (i % 50) || "
                                   "'ViewController151010', '2', 'D' from n"))
            << db.lastError();
    }

    static std::vector<store::Row> stamped(store::Database& db)
    {
        // fill leaves every endTime empty, so only rows that a stamp reached are returned, in ID
        // order so the two files compare row by row.
        return db.query("select * from pageDB where endTime != '' order by ID");
    }
};

TEST_F(StatisticsAtScaleTest, IndexedFileAnswersAsTheUnindexedOne)
{
    fill(path("plain.sqlite"));
    // The copy is made before either file is opened again. Both files start alike byte for byte
    // and differ only by what StatisticsDatabase::open does to DATA.SQLITE.
    std::filesystem::copy_file(path("plain.sqlite"), path("DATA.SQLITE"));

    struct Visit {
        std::string className;
        std::string start;
    };
    auto plain = store::Database::open(path("plain.sqlite"));
    ASSERT_TRUE(plain) << plain.error;
    const auto startOfRow = [&](int id) {
        return store::textOf(plain.db->query("select startTime from pageDB where ID = ?", id).at(0), "startTime");
    };
    // Row 8 (i = 7) shares its start with row 7, which is Screen6, so the Screen7 visit matches
    // one row. NoSuchViewController reuses row 1's start but matches no row.
    const Visit visits[] = {
        { "Screen0ViewController", startOfRow(1) }, // rows 1 and 2: one screen, one start
        { "Screen7ViewController", startOfRow(8) },
        { "Screen0ViewController", startOfRow(kRows - 3) }, // and rows 99,997 and 99,998
        { "NoSuchViewController", startOfRow(1) },
    };

    // The statements as an installation without the indexes runs them.
    std::vector<std::vector<store::Row>> expectedVisits;
    std::vector<std::vector<store::Row>> expectedClicks;
    for (const auto& visit : visits) {
        // Expected results come from the unindexed file with the statements written out in SQL.
        // Each visit's update runs before its select, so the select sees the stamped rows.
        ASSERT_TRUE(plain.db->run("update pageDB set endTime = ?, jianGeTime = ? where  className = ? and startTime = ? ",
                                  "end", "1.000000", visit.className, visit.start));
        expectedVisits.push_back(
            plain.db->query("select * from pageDB where className = ? and startTime = ? ", visit.className, visit.start));
        // Only the Screen7 visit finds a click, because touch row 8 is
        // Screen7ViewController151010; for the other three visits the expected result is empty.
        expectedClicks.push_back(plain.db->query("select * from touchDB where ClassNameID = ? and ID = ?",
                                                 visit.className + "151010", 8));
    }

    auto indexed = StatisticsDatabase::open(path("DATA.SQLITE"), "open fail....");
    ASSERT_TRUE(indexed->isOpen());
    for (size_t i = 0; i < std::size(visits); ++i) {
        SCOPED_TRACE(visits[i].className + " " + visits[i].start);
        ASSERT_TRUE(indexed->stampPageVisits(visits[i].className, visits[i].start, "end", "1.000000"));
        const auto last = indexed->lastPageVisit(visits[i].className, visits[i].start);
        // A visit with no rows must give no value rather than an empty row. Where rows exist, the
        // returned row must equal the last row of the plain select.
        ASSERT_EQ(last.has_value(), !expectedVisits[i].empty());
        if (last) {
            EXPECT_EQ(*last, expectedVisits[i].back());
        }
        const auto click = indexed->clickEvent(visits[i].className + "151010", 8);
        ASSERT_EQ(click.has_value(), !expectedClicks[i].empty());
        if (click) {
            EXPECT_EQ(*click, expectedClicks[i].back());
        }
    }
    // Closes the StatisticsDatabase before the file is opened again with a plain store connection
    // for the checks below.
    indexed.reset();

    auto reopened = store::Database::open(path("DATA.SQLITE"));
    ASSERT_TRUE(reopened) << reopened.error;
    // The update stamped the same rows in both files, and only those.
    EXPECT_EQ(stamped(*reopened.db), stamped(*plain.db));
    EXPECT_EQ(stamped(*plain.db).size(), 5u); // two, one, two, none

    std::vector<std::string> indexes;
    // Names beginning sqlite_ are SQLite's automatic indexes and are left out. The expectation
    // then requires exactly one added index on each of pageDB and touchDB and none on
    // dataCollectionDB.
    for (const auto& row : reopened.db->query("select tbl_name from sqlite_master where type = 'index' and name not "
                                              "like 'sqlite_%' order by tbl_name"))
        indexes.push_back(store::textOf(row, "tbl_name"));
    EXPECT_THAT(indexes, testing::ElementsAre("pageDB", "touchDB"));
    // SQLite keeps WAL mode in the file, so a fresh connection that never set it still reports
    // wal.
    const auto mode = reopened.db->query("PRAGMA journal_mode");
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_EQ(store::textOf(mode[0], "journal_mode"), "wal");
}

TEST_F(StatisticsAtScaleTest, TheFirstRunMakesTheIndexesAndTheJournal)
{
    // On a new path, createDBWithPath must make the tables with exactly the installation's
    // statements. sqlite_master keeps each CREATE text as written, and ordering by name gives
    // dataCollectionDB, pageDB, touchDB, the order of kCreateStatements.
    auto database = DeviceRecord::createDBWithPath(path("DATA.SQLITE"));
    ASSERT_TRUE(database->isOpen());
    auto opened = store::Database::open(path("DATA.SQLITE"));
    ASSERT_TRUE(opened) << opened.error;
    std::vector<std::string> schema;
    for (const auto& row : opened.db->query("select sql from sqlite_master where type = 'table' and name not like "
                                            "'sqlite_%' order by name"))
        schema.push_back(store::textOf(row, "sql"));
    EXPECT_THAT(schema, testing::ElementsAreArray(kCreateStatements));
    const auto indexes = opened.db->query("select name from sqlite_master where type = 'index' and name not like 'sqlite_%'");
    EXPECT_EQ(indexes.size(), 2u);
    EXPECT_EQ(store::textOf(opened.db->query("PRAGMA journal_mode").at(0), "journal_mode"), "wal");
    // A later open finds them made and leaves the file as it is.
    EXPECT_TRUE(StatisticsDatabase::open(path("DATA.SQLITE"), "open fail....")->isOpen());
    // This query, unlike the one above, counts every index, so equality with two also shows the
    // second open added none.
    EXPECT_EQ(opened.db->query("select name from sqlite_master where type = 'index'").size(), indexes.size());
}

} // namespace

// DATA.SQLITE at the size it reaches over an installation's life: the lookup
// indexes and the write-ahead journal change how fast the page visit's
// statements run, never which rows they touch or return.

#include "Class/Core/DeviceRecord.h"
#include "Class/Core/StatisticsDatabase.h"
#include "Class/Core/StatisticsTime.h"

#include "Platform/Store/Database.h"
#include "Platform/Store/Transaction.h"
#include "Tests/Support/PlatformTest.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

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
    // visits and click events of 50 screens, some visits sharing a start.
    void fill(const std::filesystem::path& file)
    {
        auto opened = store::Database::open(file);
        ASSERT_TRUE(opened) << opened.error;
        auto& db = *opened.db;
        for (const char* create : kCreateStatements)
            ASSERT_TRUE(db.exec(create)) << db.lastError();
        store::Transaction transaction(db);
        for (int i = 0; i < kRows; ++i) {
            const auto screen = "Screen" + std::to_string(i % 50) + "ViewController";
            const auto start = statisticsTimeText(1400000000.0 + (i / 2) * 30.0);
            ASSERT_TRUE(db.run("insert into pageDB (DEVICE_ID_APP, startTime, endTime, jianGeTime, className, "
                               "EXT1_I, DEVICETYPE, DEVICE_ID) values (?,?,?,?,?,?,?,?)",
                               "D", start, "", "", i % 4 == 0 ? std::string("Screen0ViewController") : screen,
                               std::to_string(i), "2", "D"));
            ASSERT_TRUE(db.run("insert into touchDB (startTime, RESOURCE_ID, EVENTTYPE, RESULT, ClassNameID, "
                               "DEVICETYPE, DEVICE_ID) values (?,?,?,?,?,?,?)",
                               start, "r", "1", "1", screen + "151010", "2", "D"));
        }
        ASSERT_TRUE(transaction.commit());
    }

    static std::vector<store::Row> all(store::Database& db, const char* table)
    {
        return db.query(std::string("select * from ") + table + " order by ID");
    }
};

TEST_F(StatisticsAtScaleTest, IndexedFileAnswersAsTheUnindexedOne)
{
    fill(path("plain.sqlite"));
    std::filesystem::copy_file(path("plain.sqlite"), path("DATA.SQLITE"));

    struct Visit {
        std::string className;
        std::string start;
    };
    const Visit visits[] = {
        { "Screen0ViewController", statisticsTimeText(1400000000.0) },         // two rows share it
        { "Screen7ViewController", statisticsTimeText(1400000000.0 + 3 * 30) },
        { "Screen0ViewController", statisticsTimeText(1400000000.0 + 49999 * 30) },
        { "NoSuchViewController", statisticsTimeText(1400000000.0) },
    };

    // The statements as an installation without the indexes runs them.
    auto plain = store::Database::open(path("plain.sqlite"));
    ASSERT_TRUE(plain) << plain.error;
    std::vector<std::vector<store::Row>> expectedVisits;
    std::vector<std::vector<store::Row>> expectedClicks;
    for (const auto& visit : visits) {
        ASSERT_TRUE(plain.db->run("update pageDB set endTime = ?, jianGeTime = ? where  className = ? and startTime = ? ",
                                  "end", "1.000000", visit.className, visit.start));
        expectedVisits.push_back(
            plain.db->query("select * from pageDB where className = ? and startTime = ? ", visit.className, visit.start));
        expectedClicks.push_back(plain.db->query("select * from touchDB where ClassNameID = ? and ID = ?",
                                                 visit.className + "151010", 8));
    }

    auto indexed = StatisticsDatabase::open(path("DATA.SQLITE"), "open fail....");
    ASSERT_TRUE(indexed->isOpen());
    for (size_t i = 0; i < std::size(visits); ++i) {
        SCOPED_TRACE(visits[i].className + " " + visits[i].start);
        ASSERT_TRUE(indexed->stampPageVisits(visits[i].className, visits[i].start, "end", "1.000000"));
        const auto last = indexed->lastPageVisit(visits[i].className, visits[i].start);
        ASSERT_EQ(last.has_value(), !expectedVisits[i].empty());
        if (last)
            EXPECT_EQ(*last, expectedVisits[i].back());
        const auto click = indexed->clickEvent(visits[i].className + "151010", 8);
        ASSERT_EQ(click.has_value(), !expectedClicks[i].empty());
        if (click)
            EXPECT_EQ(*click, expectedClicks[i].back());
    }
    indexed.reset();

    auto reopened = store::Database::open(path("DATA.SQLITE"));
    ASSERT_TRUE(reopened) << reopened.error;
    EXPECT_EQ(all(*reopened.db, "pageDB"), all(*plain.db, "pageDB"));
    EXPECT_EQ(all(*reopened.db, "touchDB"), all(*plain.db, "touchDB"));

    std::vector<std::string> indexes;
    for (const auto& row : reopened.db->query("select tbl_name from sqlite_master where type = 'index' and name not "
                                              "like 'sqlite_%' order by tbl_name"))
        indexes.push_back(store::textOf(row, "tbl_name"));
    EXPECT_THAT(indexes, testing::ElementsAre("pageDB", "touchDB"));
    const auto mode = reopened.db->query("PRAGMA journal_mode");
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_EQ(store::textOf(mode[0], "journal_mode"), "wal");
}

TEST_F(StatisticsAtScaleTest, TheFirstRunMakesTheIndexesAndTheJournal)
{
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
    EXPECT_EQ(opened.db->query("select name from sqlite_master where type = 'index'").size(), indexes.size());
}

} // namespace

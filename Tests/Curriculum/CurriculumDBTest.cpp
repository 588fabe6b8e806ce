// The timetable database in a fresh data folder: the table as installations
// have it, values that round-trip whatever they hold, NULL kept as NULL, and a
// folder where the file can't open.

#include "Class/Curriculum/CurriculumDB.h"
#include "Class/Curriculum/SDBManager.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace {

// Each test gets a new data folder. TearDown closes the shared connection, if there is one, so the
// next test opens its own file.
class CurriculumDBTest : public testsupport::PlatformTest {
protected:
    void TearDown() override
    {
        if (auto manager = SDBManager::defaultDBManager())
            manager->close();
        PlatformTest::TearDown();
    }

    // Only the name, place and week vary; the other fields are fixed so that rows compare equal
    // field by field.
    static Curriculum course(std::string name, std::string place, std::string week = "1")
    {
        Curriculum c;
        c.week = week;
        c.day = "3";
        c.curriculumName = std::move(name);
        c.joint = "3,4";
        c.weekDay = "2";
        c.weekCount = "1,3";
        c.timetext = "8时 0分";
        c.location = std::move(place);
        c.color = "#AE1415";
        return c;
    }
};

TEST_F(CurriculumDBTest, TheTableIsCreatedWithTheInstallationsStatement)
{
    CurriculumDB table;
    table.createDataBase();
    const auto rows = table.db->query("select sql from sqlite_master where name = ?", "Curriculum");
    ASSERT_EQ(rows.size(), 1u);
    // Compared character for character, including its odd spacing, because existing files hold
    // exactly this statement.
    EXPECT_EQ(store::textOf(rows[0], "sql"),
              "CREATE TABLE Curriculum (cId INTEGER PRIMARY KEY AUTOINCREMENT  NOT NULL, week VARCHAR(50),day "
              "VARCHAR(50),curriculumName VARCHAR(50), joint VARCHAR(50), weekDay VARCHAR(50), weekCount "
              "VARCHAR(128),timetext VARCHAR(50), location VARCHAR(50), color VARCHAR(50))");
    struct stat info {};
    ASSERT_EQ(::stat(foundation::Paths::documentPath("voice.sqlite").c_str(), &info), 0);
    // Only the owner may read or write the file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(CurriculumDBTest, TheFirstAndLaterOpeningsLogTheirLines)
{
    foundation::LogCapture log;
    CurriculumDB first;
    first.createDataBase();
    EXPECT_TRUE(log.contains("数据库初始化成功"));
    EXPECT_TRUE(log.contains("数据库创建成功"));
    EXPECT_FALSE(log.contains("数据库已经存在"));

    log.clear();
    // Closing the connection makes the second CurriculumDB open the file again and find the table
    // already there.
    SDBManager::defaultDBManager()->close();
    CurriculumDB again;
    again.createDataBase();
    EXPECT_TRUE(log.contains("数据库初始化成功"));
    EXPECT_TRUE(log.contains("数据库已经存在"));
    EXPECT_FALSE(log.contains("数据库创建成功"));
}

TEST_F(CurriculumDBTest, NamesAndPlacesRoundTripWhateverTheyHold)
{
    CurriculumDB table;
    table.createDataBase();
    // Quotes, text shaped like SQL, and CJK must all come back unchanged, which only holds if they
    // are bound as values.
    const std::vector<std::pair<std::string, std::string>> cases {
        { "O'Brien's seminar", "Hall 'B'" },
        { "\"Quoted\" course", "Room \"7\"" },
        { "'); DROP TABLE Curriculum; --", "'); DROP TABLE Curriculum; --" },
        { "高等数学", "教学楼 A-101" },
    };
    for (const auto& [name, place] : cases)
        ASSERT_TRUE(table.saveCurriculum(course(name, place)));
    const auto rows = table.findCurriculumWithWeek("1");
    // The rows are compared by index with the cases, so this relies on findCurriculumWithWeek
    // returning rows in insertion order.
    ASSERT_EQ(rows.size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rows[i].curriculumName, cases[i].first);
        EXPECT_EQ(rows[i].location, cases[i].second);
        const auto again = table.findWithWhere("WHERE curriculumName = ? AND location = ?",
                                               { cases[i].first, cases[i].second });
        ASSERT_EQ(again.size(), 1u) << cases[i].first;
        EXPECT_EQ(again[0], rows[i]);
    }
}

TEST_F(CurriculumDBTest, ANullColourStaysNullAndAReinsertGetsANewRow)
{
    CurriculumDB table;
    table.createDataBase();
    auto noColour = course("Physics", "Lab");
    noColour.color.reset();
    ASSERT_TRUE(table.saveCurriculum(noColour));
    const auto stored = table.findCurriculumWithWeek("1");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_FALSE(stored[0].color.has_value());
    ASSERT_TRUE(stored[0].cId.has_value());

    // Saving a row that already has a cId inserts a second row with a new cId instead of updating
    // the first one.
    ASSERT_TRUE(table.saveCurriculum(stored[0]));
    const auto both = table.findCurriculumWithWeek("1");
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[1].cId, both[0].cId);
    EXPECT_FALSE(both[1].color.has_value());
    EXPECT_EQ(table.db->query("select * from Curriculum where color is null").size(), 2u);
}

TEST_F(CurriculumDBTest, AWeekSelectsItsRowsAndNoWeekSelectsEveryRow)
{
    CurriculumDB table;
    table.createDataBase();
    for (const char* week : { "1", "3", "3" })
        ASSERT_TRUE(table.saveCurriculum(course("Art", "Studio", week)));
    EXPECT_EQ(table.findCurriculumWithWeek("3").size(), 2u);
    // nullopt drops the week filter and returns every row; a week with no rows gives an empty
    // list.
    EXPECT_EQ(table.findCurriculumWithWeek(std::nullopt).size(), 3u);
    EXPECT_TRUE(table.findCurriculumWithWeek("9").empty());
}

TEST_F(CurriculumDBTest, DeleteAndFindTakeTheRowNumberAsAWholeNumber)
{
    CurriculumDB table;
    table.createDataBase();
    ASSERT_TRUE(table.saveCurriculum(course("Art", "Studio")));
    const auto id = std::to_string(*table.findCurriculumWithWeek("1").at(0).cId);
    EXPECT_EQ(table.findWithUid(id).size(), 1u);
    // The id is taken as a whole number, so extra text after it matches no row, and a delete given
    // such text returns false.
    EXPECT_TRUE(table.findWithUid(id + " OR 1=1").empty());
    EXPECT_FALSE(table.deleteCurriculumWithId("1 OR 1=1"));
    foundation::LogCapture log;
    EXPECT_TRUE(table.deleteCurriculumWithId(id));
    EXPECT_TRUE(log.contains("删除一条数据"));
    EXPECT_TRUE(table.findWithUid(id).empty());
}

// Merge changes only the fields present in the change, in the row named by its cId. Without a cId
// it returns false and writes nothing.
TEST_F(CurriculumDBTest, MergeWritesThePresentFieldsIntoTheOneRow)
{
    CurriculumDB table;
    table.createDataBase();
    ASSERT_TRUE(table.saveCurriculum(course("Art", "Studio")));
    ASSERT_TRUE(table.saveCurriculum(course("Music", "Hall")));
    const auto rows = table.findCurriculumWithWeek("1");

    Curriculum change;
    change.cId = rows[0].cId;
    change.curriculumName = "Art history";
    change.location = "Gallery";
    change.color = "6D6DBC";
    EXPECT_TRUE(table.mergeWithCurriculum(change));
    const auto merged = table.findWithUid(std::to_string(*rows[0].cId)).at(0);
    EXPECT_EQ(merged.curriculumName, "Art history");
    EXPECT_EQ(merged.location, "Gallery");
    EXPECT_EQ(merged.color, "6D6DBC");
    EXPECT_EQ(merged.joint, rows[0].joint);
    EXPECT_EQ(table.findWithUid(std::to_string(*rows[1].cId)).at(0), rows[1]);

    change.cId.reset();
    change.curriculumName = "Nobody";
    EXPECT_FALSE(table.mergeWithCurriculum(change));
    EXPECT_TRUE(table.findWithWhere("WHERE curriculumName = ?", { "Nobody" }).empty());
}

// The clause is logged with its placeholders, and the bound values never reach the log.
TEST_F(CurriculumDBTest, TheWhereClauseIsLoggedWithoutItsValues)
{
    CurriculumDB table;
    table.createDataBase();
    foundation::LogCapture log;
    table.findWithWhere("WHERE location = ?", { "Secret room" });
    EXPECT_TRUE(log.contains("where: WHERE location = ?"));
    EXPECT_FALSE(log.contains("Secret room"));
}

TEST_F(CurriculumDBTest, AFileThatCannotOpenGivesEmptyListsAndNoWrites)
{
    // A folder where the database file should be: SQLite can't open it.
    std::filesystem::create_directories(foundation::Paths::documentPath("voice.sqlite"));
    foundation::LogCapture log;
    CurriculumDB table;
    table.createDataBase();
    EXPECT_TRUE(log.contains("不能打开数据库"));
    // When opening fails, db stays null and every call below returns false or an empty list.
    EXPECT_EQ(table.db, nullptr);
    EXPECT_FALSE(table.saveCurriculum(course("Art", "Studio")));
    EXPECT_FALSE(table.deleteCurriculumWithId("1"));
    EXPECT_TRUE(table.findCurriculumWithWeek(std::nullopt).empty());
    EXPECT_TRUE(table.findWithUid("1").empty());
    EXPECT_FALSE(table.inTransaction([] { return true; }));
}

} // namespace

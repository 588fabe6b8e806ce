// A voice.sqlite filled by hand with many rows: each cell of the shown week
// shows the course stored last in it, and nothing comes of the rows of other
// weeks or of days and periods outside the grid. (Before, every row of the
// week became a block: memory and time grew with the file. How they stay flat
// however large the file is Bench/Curriculum/TimetableWeekBench's to show.)

#include "Tests/Curriculum/TimetableTest.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using timetabletest::TimetableTest;

// 420 rows of each kind below: five in every cell, which meets each of the
// off-grid weekdays once.
constexpr int kTamperedRows = 4 * 420;

class TamperedTimetableTest : public TimetableTest {
protected:
    // Row i is of kind i % 4 in cell c = (i / 4) % 84 (weekday c % 7 + 1,
    // period c / 7 + 1): 0, a course of week 1 hidden by a later one; 1, a
    // course of week 2, 3 or 4 by (i / 4) % 3; 2, week 1 on a weekday off
    // the grid; 3, week 1 in a period off the grid. Then, stored last, one
    // course "Top weekday-period" in each cell of week 1.
    static void fillTampered()
    {
        store({});
        CurriculumDB table;
        const std::string rows = "with recursive n(i) as (select 0 union all select i + 1 from n where i < "
            + std::to_string(kTamperedRows - 1) + ") ";
        const std::string cell = "((i / 4) % 84)";
        const std::string weekDay = "cast(" + cell + " % 7 + 1 as text)";
        const std::string period = "cast(" + cell + " / 7 + 1 as text)";
        ASSERT_TRUE(table.db->exec(
            rows + "insert into Curriculum (week, day, curriculumName, joint, weekDay, weekCount, timetext, location) "
                   "select week, day, name, day, weekDay, week, '8时 0分', 'Hall' from (select "
                   "case i % 4 when 1 then cast(2 + (i / 4) % 3 as text) else '1' end as week, "
                   "case i % 4 when 2 then (weekdays.value) else " + weekDay + " end as weekDay, "
                   "case i % 4 when 3 then (periods.value) else " + period + " end as day, "
                   "case i % 4 when 0 then 'Hidden' when 1 then 'Week ' || cast(2 + (i / 4) % 3 as text) "
                   "else 'Outside' end as name "
                   "from n, json_each('[\"0\",\"8\",\"-1\",\"01\",\" 1\"]') as weekdays, "
                   "json_each('[\"0\",\"13\",\"99\",\"1 \"]') as periods "
                   "where weekdays.key = (i / 4) % 5 and periods.key = (i / 4) % 4)"))
            << table.db->lastError();
        ASSERT_TRUE(table.db->exec(
            "with recursive c(n) as (select 0 union all select n + 1 from c where n < 83) "
            "insert into Curriculum (week, day, curriculumName, joint, weekDay, weekCount, timetext, location) "
            "select '1', cast(n / 7 + 1 as text), 'Top ' || (n % 7 + 1) || '-' || (n / 7 + 1), "
            "cast(n / 7 + 1 as text), cast(n % 7 + 1 as text), '1', '8时 0分', 'Hall' from c"))
            << table.db->lastError();
        ASSERT_EQ(table.db->query("select count(*) as n from Curriculum").at(0).at("n"),
                  std::to_string(kTamperedRows + 84));
    }
};

TEST_F(TamperedTimetableTest, EachCellShowsTheCourseStoredLastAndNothingOfTheRest)
{
    signIn();
    fillTampered();
    auto timetable = openTimetable();

    const auto blocks = timetable->blocks();
    ASSERT_EQ(blocks.size(), 84u);
    for (int n = 0; n < 84; ++n) {
        const int weekDay = n % 7 + 1, period = n / 7 + 1;
        SCOPED_TRACE(n);
        // In the order they were stored.
        EXPECT_EQ(blocks[n]->button()->currentTitle(),
                  "Top " + std::to_string(weekDay) + "-" + std::to_string(period));
        EXPECT_EQ(blocks[n]->frame(),
                  (ui::Rect { (weekDay * 300 - 300) / 7 + 21.0, (period - 1) * 60.0, 42, 60 }));
    }

    // Week 3 holds the rows (i / 4) % 3 == 1, in the cells c with c % 3 == 1.
    ASSERT_TRUE(tap("第1周"));
    settle();
    ASSERT_TRUE(tap("3"));
    settle();
    std::set<std::pair<double, double>> places;
    for (const auto& block : timetable->blocks()) {
        EXPECT_EQ(block->button()->currentTitle(), "Week 3");
        places.insert({ block->frame().x(), block->frame().y() });
    }
    EXPECT_EQ(timetable->blocks().size(), 28u);
    EXPECT_EQ(places.size(), 28u) << "one block a cell";
}

} // namespace

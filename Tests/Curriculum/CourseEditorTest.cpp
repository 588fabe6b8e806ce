// The course editor opened from the grid: adding in a cell, changing a course
// from its block, the colour of the last swatch, the weeks check, a save that
// rolls back, the time wheels after the week picker, and a block whose row is gone.

#include "Tests/Curriculum/TimetableTest.h"

#include "Platform/Desktop/ViewQueries.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/ActionSheet.h"

#include <gtest/gtest.h>

namespace {

using timetabletest::TimetableTest;

class CourseEditorTest : public TimetableTest {
protected:
    void SetUp() override
    {
        TimetableTest::SetUp();
        signIn();
    }

    // Reuses the grid when it is already on top, so a second call in one test goes back to the
    // same timetable; otherwise it opens a new one and keeps it in the `timetable` field. The cell
    // tag is weekday times 1000 plus period, so 3005 is Wednesday, period 5. It returns null when
    // the tap opens no editor.
    std::shared_ptr<SettingCurriculumController> openCell(int cellTag)
    {
        if (!top<CurriculumViewController>())
            timetable = openTimetable();
        EXPECT_TRUE(tapTag(cellTag));
        settle();
        return top<SettingCurriculumController>();
    }

    // Always opens a new timetable and overwrites `timetable`. Then it taps the first block whose
    // title matches. Two blocks with the same name, as in the twin test, give the one that comes
    // first in `blocks()`.
    std::shared_ptr<SettingCurriculumController> openBlock(const std::string& name)
    {
        timetable = openTimetable();
        for (const auto& block : timetable->blocks())
            if (block->button()->currentTitle() == name) {
                EXPECT_TRUE(tapView(block->button().get()));
                settle();
                return top<SettingCurriculumController>();
            }
        ADD_FAILURE() << "no block shows " << name;
        return nullptr;
    }

    // The period count is picked from an action sheet, so the helper checks that sheet's title
    // before tapping the count.
    void choosePeriods(const std::string& count)
    {
        ASSERT_TRUE(tap("节数"));
        ASSERT_TRUE(ui::ActionSheet::visible());
        EXPECT_EQ(ui::ActionSheet::visible()->title(), "请选择节数");
        ASSERT_TRUE(tap(count));
        settle();
    }

    // Opens the week picker and taps the given buttons and weeks in order.
    void chooseWeeks(const std::vector<std::string>& taps)
    {
        ASSERT_TRUE(tap("周数"));
        settle();
        // The ASSERT only returns from this helper, so a failed tap skips the later taps and the
        // closing settle, and the test goes on.
        for (const auto& each : taps)
            ASSERT_TRUE(tap(each));
        settle();
    }

    // Finds the field by its placeholder, not by member, so it works on any form on top. The
    // downcast relies on the predicate having matched only TextField objects.
    void type(const std::string& placeholder, const std::string& text)
    {
        auto* field = desktop::topmostVisible(window(), [&](const ui::View& v) {
            auto* f = dynamic_cast<const ui::TextField*>(&v);
            return f && f->placeholder() == placeholder;
        });
        ASSERT_TRUE(field);
        static_cast<ui::TextField*>(field)->setText(text);
    }

    // Reads the table directly with a bound name, so the check does not depend on what the grid
    // shows.
    static std::vector<Curriculum> rowsNamed(const std::string& name)
    {
        CurriculumDB table;
        return table.findWithWhere("WHERE curriculumName = ?", { name });
    }

    // Joins each row's week in row order, using "-" where the week is absent. Weeks 1 and 3 and a
    // missing one give "1,3,-"; no rows give "".
    static std::string weeksOf(const std::vector<Curriculum>& rows)
    {
        std::string text;
        // Appended piece by piece: a literal before a temporary std::string
        // draws a false -Wrestrict from GCC 12 at -O2.
        for (const auto& row : rows)
            text.append(text.empty() ? "" : ",").append(row.week.value_or("-"));
        return text;
    }

    // The grid controller last opened by openCell or openBlock, compared with the top controller
    // after a save.
    std::shared_ptr<CurriculumViewController> timetable;
};

// Odd weeks from 1 to 25 are 13 weeks, so one row is written for each. Each row keeps the cell's
// weekday in weekDay and its period in day, and the block is two periods tall.
TEST_F(CourseEditorTest, AddingInACellWritesOneRowPerChosenWeek)
{
    auto editor = openCell(3005);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->addCurriculumBtn.lock()->currentTitle(), "添加课程");
    EXPECT_EQ(editor->time.lock()->text(), "8时 0分");
    EXPECT_EQ(editor->jointLabel.lock()->text(), "5");
    EXPECT_EQ(editor->weekCountLabel.lock()->text(), "请选择");

    type("课程名称", "Linear algebra");
    type("上课地点", "Room 101");
    choosePeriods("2");
    EXPECT_EQ(editor->jointLabel.lock()->text(), "5,6");
    chooseWeeks({ "单周", "确定" });
    EXPECT_EQ(editor->weekCountLabel.lock()->text(), "1,3,5,7,9,11,13,15,17,19,21,23,25");
    ASSERT_TRUE(tap("添加课程"));
    settle();

    const auto rows = rowsNamed("Linear algebra");
    ASSERT_EQ(rows.size(), 13u);
    EXPECT_EQ(weeksOf(rows), "1,3,5,7,9,11,13,15,17,19,21,23,25");
    for (const auto& row : rows) {
        EXPECT_EQ(row.weekDay, "3");
        EXPECT_EQ(row.day, "5");
        EXPECT_EQ(row.joint, "5,6");
        EXPECT_EQ(row.weekCount, "1,3,5,7,9,11,13,15,17,19,21,23,25");
        EXPECT_EQ(row.location, "Room 101");
        EXPECT_EQ(row.timetext, "8时 0分");
        // An optional left empty stays empty in the stored row; nothing fills in a default colour.
        EXPECT_FALSE(row.color) << "no colour was ever chosen";
    }
    EXPECT_EQ(top<CurriculumViewController>(), timetable);
    ASSERT_EQ(timetable->blocks().size(), 1u);
    EXPECT_EQ(timetable->blocks()[0]->frame(), (ui::Rect { 106, 240, 42, 120 }));
}

// The periods start at the cell's period (tag % 1000) and count upward. The edge rows show the
// start being clamped: tag 2000 (period 0) starts at 1, and tag 2013 (period 13) gives 12.
TEST_F(CourseEditorTest, PeriodsRunFromTheCellsPeriod)
{
    const struct {
        int tag;
        int count;
        const char* text;
    } table[] = {
        { 3005, 2, "5,6" }, { 1012, 4, "12,13,14,15" }, { 2004, 3, "4,5,6" },
        { 2000, 2, "1,2" }, { 2013, 1, "12" },          { 7001, 1, "1" },
    };
    for (const auto& row : table)
        EXPECT_EQ(SettingCurriculumController::periodsText(row.tag, row.count), row.text) << row.tag;

    // The last period lies below the fold.
    timetable = openTimetable();
    auto scroll = timetable->scrollView.lock();
    // Scrolls to the bottom so that cell 1012, period 12, can be tapped.
    scroll->setContentOffset(scroll->maximumContentOffset());
    auto editor = openCell(1012);
    ASSERT_TRUE(editor);
    choosePeriods("4");
    EXPECT_EQ(editor->jointLabel.lock()->text(), "12,13,14,15");
}

// With no weeks tapped, the picker's "确定" keeps every week selected, which is why 25 rows are
// written. The chosen colour is stored as written and also saved under the "color" default.
TEST_F(CourseEditorTest, ASwatchTappedJustBeforeASaveGivesTheCourseItsColour)
{
    auto editor = openCell(2003);
    ASSERT_TRUE(editor);
    type("课程名称", "Painting");
    chooseWeeks({ "确定" });
    ASSERT_TRUE(tapView(editor->ColorButton.lock().get()));
    ASSERT_TRUE(editor->colorView && !editor->colorView->isHidden());
    // The fourth swatch, whose colour text has no "#".
    ASSERT_TRUE(tapView(editor->colorView->viewWithTag(3)));
    ASSERT_TRUE(tap("添加课程"));
    settle();
    const auto rows = rowsNamed("Painting");
    ASSERT_EQ(rows.size(), 25u);
    for (const auto& row : rows)
        EXPECT_EQ(row.color, "6D6DBC");
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("color"), "6D6DBC");

    // Every later course takes the last chosen colour.
    auto next = openCell(4004);
    ASSERT_TRUE(next);
    type("课程名称", "Drawing");
    chooseWeeks({ "双周", "确定" });
    ASSERT_TRUE(tap("添加课程"));
    settle();
    ASSERT_EQ(rowsNamed("Drawing").size(), 12u);
    EXPECT_EQ(rowsNamed("Drawing")[0].color, "6D6DBC");
}

TEST_F(CourseEditorTest, WeeksThatAreNotAListOfTeachingWeeksAreRefused)
{
    // A valid list is whole numbers from 1 to 25 separated by single commas, with no empty piece
    // or spaces, in any order.
    for (const char* weeks : { "请选择", "", "abc", "0", "26", "1,,2", "3,", " 3" })
        EXPECT_FALSE(SettingCurriculumController::isWeekList(weeks)) << weeks;
    for (const char* weeks : { "1", "25", "5,1,3" })
        EXPECT_TRUE(SettingCurriculumController::isWeekList(weeks)) << weeks;

    for (const char* weeks : { "请选择", "", "abc" }) {
        SCOPED_TRACE(weeks);
        auto editor = openCell(6006);
        ASSERT_TRUE(editor);
        type("课程名称", "Nowhere");
        // Setting the label directly skips the picker, so the save check alone has to reject these
        // texts.
        editor->weekCountLabel.lock()->setText(weeks);
        ASSERT_TRUE(tap("添加课程"));
        settle();
        const auto alert = ui::AlertView::visible();
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), "提示");
        EXPECT_EQ(alert->message(), "请选择上课周数");
        EXPECT_EQ(alert->buttonTitles(), std::vector<std::string> { "确定" });
        alert->clickButtonAtIndex(0);
        EXPECT_EQ(top<SettingCurriculumController>(), editor);
        EXPECT_TRUE(allRows().empty());
        // Popping back to the grid makes the next openCell reuse it instead of opening another.
        navigation->popViewController(false);
    }
}

// Every week starts selected, so tapping all 25 turns them all off and leaves an empty label.
TEST_F(CourseEditorTest, AnEmptyWeekListFromThePickerIsRefusedToo)
{
    auto editor = openCell(6006);
    ASSERT_TRUE(editor);
    std::vector<std::string> everyWeekOff;
    for (int w = 1; w <= 25; ++w)
        everyWeekOff.push_back(std::to_string(w));
    everyWeekOff.push_back("确定");
    chooseWeeks(everyWeekOff);
    EXPECT_EQ(editor->weekCountLabel.lock()->text(), "");
    ASSERT_TRUE(tap("添加课程"));
    ASSERT_TRUE(ui::AlertView::visible());
    EXPECT_EQ(ui::AlertView::visible()->message(), "请选择上课周数");
    EXPECT_TRUE(allRows().empty());
}

TEST_F(CourseEditorTest, ChangingACourseReplacesItsRowsAndLeavesItsTwin)
{
    std::vector<Curriculum> rows;
    // Two sets of 25 rows that differ only in weekday: Monday, which is changed, and Thursday, its
    // twin.
    for (int week = 1; week <= 25; ++week) {
        auto monday = course(1, "4,5", std::to_string(week), "Chemistry");
        monday.weekCount = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25";
        monday.location = "Lab 'A'";
        auto twin = monday;
        twin.weekDay = "4";
        rows.push_back(monday);
        rows.push_back(twin);
    }
    store(rows);

    auto editor = openBlock("Chemistry");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->addCurriculumBtn.lock()->currentTitle(), "修改课程");
    // Tag 1004 is Monday, period 4, the first of the block's periods.
    EXPECT_EQ(editor->tag, 1004);
    EXPECT_EQ(editor->locationtextfield.lock()->text(), "Lab 'A'");
    EXPECT_EQ(editor->jointLabel.lock()->text(), "4,5");
    type("课程名称", "Organic chemistry");
    choosePeriods("3");
    EXPECT_EQ(editor->jointLabel.lock()->text(), "4,5,6");
    chooseWeeks({ "双周", "确定" });
    // Only the Monday rows are replaced: their 25 rows become 12 even-week rows, while the
    // Thursday twin keeps all 25 rows.
    ASSERT_TRUE(tap("修改课程"));
    settle();

    const auto changed = rowsNamed("Organic chemistry");
    ASSERT_EQ(changed.size(), 12u);
    EXPECT_EQ(weeksOf(changed), "2,4,6,8,10,12,14,16,18,20,22,24");
    for (const auto& row : changed) {
        EXPECT_EQ(row.weekDay, "1");
        EXPECT_EQ(row.joint, "4,5,6");
        EXPECT_EQ(row.location, "Lab 'A'");
    }
    const auto twins = rowsNamed("Chemistry");
    ASSERT_EQ(twins.size(), 25u);
    for (const auto& row : twins)
        EXPECT_EQ(row.weekDay, "4");
    EXPECT_EQ(top<CurriculumViewController>(), timetable);
    EXPECT_EQ(timetable->nowWeek, 1);
}

// The second change has to find the rows by the place written by the first change, apostrophes
// included. Exactly one row remains, so the first row was replaced and not kept alongside.
TEST_F(CourseEditorTest, APlaceWithAnApostropheIsReplacedByALaterChange)
{
    auto stored = course(2, "1,2", "1", "History");
    stored.location = "St John's hall";
    store({ stored });
    auto editor = openBlock("History");
    ASSERT_TRUE(editor);
    type("上课地点", "O'Neill's room");
    ASSERT_TRUE(tap("修改课程"));
    settle();
    auto again = openBlock("History");
    ASSERT_TRUE(again);
    type("上课地点", "Main hall");
    ASSERT_TRUE(tap("修改课程"));
    settle();
    const auto rows = rowsNamed("History");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].location, "Main hall");
}

// Location and time are stored as NULL, and the change still finds and replaces the row instead of
// adding to it.
TEST_F(CourseEditorTest, AStoredCourseWithAbsentFieldsIsFoundAndReplaced)
{
    auto stored = course(5, "7,8", "1", "Sparse");
    stored.location.reset();
    stored.timetext.reset();
    store({ stored });
    auto editor = openBlock("Sparse");
    ASSERT_TRUE(editor);
    chooseWeeks({ "确定" });
    ASSERT_TRUE(tap("修改课程"));
    settle();
    const auto rows = rowsNamed("Sparse");
    EXPECT_EQ(rows.size(), 25u);
    EXPECT_EQ(weeksOf(rows).substr(0, 5), "1,2,3");
}

// All 25 weeks are chosen, so the change tries 25 inserts after deleting the two old rows.
TEST_F(CourseEditorTest, ASaveThatFailsRollsBackAndKeepsTheForm)
{
    auto old = course(2, "3,4", "1", "Old name");
    old.weekCount = "1,2";
    auto second = old;
    second.week = "2";
    store({ old, second });
    CurriculumDB table;
    // The third new row fails, after the old rows were deleted and two new ones written.
    ASSERT_TRUE(table.db->exec("CREATE TRIGGER third_fails BEFORE INSERT ON Curriculum WHEN "
                               "(SELECT count(*) FROM Curriculum WHERE curriculumName = 'New name') >= 2 "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    auto editor = openBlock("Old name");
    ASSERT_TRUE(editor);
    type("课程名称", "New name");
    chooseWeeks({ "确定" });
    ASSERT_TRUE(tap("修改课程"));
    settle();

    const auto alert = ui::AlertView::visible();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), "保存失败");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string> { "确定" });
    // The editor stays on top with the typed name, so the user can try again.
    EXPECT_EQ(top<SettingCurriculumController>(), editor);
    EXPECT_EQ(editor->curriculumNameInput.lock()->text(), "New name");
    EXPECT_EQ(weeksOf(rowsNamed("Old name")), "1,2");
    EXPECT_TRUE(rowsNamed("New name").empty());
}

TEST_F(CourseEditorTest, TheTimeWheelsWorkAfterTheWeekPickerWasOpenedAndClosed)
{
    auto editor = openCell(1001);
    ASSERT_TRUE(editor);
    chooseWeeks({ "取消" });
    EXPECT_EQ(editor->weekCountLabel.lock()->text(), "请选择");
    // Cancelling leaves the label at "请选择" and hides the week picker.
    EXPECT_EQ(editor->weekCountView->alpha(), 0);
    ASSERT_TRUE(tap("上课时间"));
    ASSERT_FALSE(editor->view1->isHidden());
    // Tapping these rows of the hour wheel and the minute wheel sets the time text to 9时 2分.
    ASSERT_TRUE(tapView(editor->pickerView->viewForRow(1, 0).get()));
    ASSERT_TRUE(tapView(editor->pickerView->viewForRow(2, 1).get()));
    EXPECT_EQ(editor->time.lock()->text(), "9时 2分");
    ASSERT_TRUE(tap("确定"));
    EXPECT_TRUE(editor->view1->isHidden());

    // The picker kept nothing of the cancelled choice: all weeks, as it started.
    chooseWeeks({ "确定" });
    EXPECT_EQ(editor->weekCountLabel.lock()->text().substr(0, 6), "1,2,3,");
}

// The grid is built before the delete, so the block is still on screen while its row is gone.
TEST_F(CourseEditorTest, ABlockWhoseRowIsGoneOpensAnEmptyFormThatCannotSave)
{
    store({ course(3, "1,2", "1", "Vanishing") });
    timetable = openTimetable();
    ASSERT_EQ(timetable->blocks().size(), 1u);
    CurriculumDB table;
    ASSERT_TRUE(table.db->exec("DELETE FROM Curriculum"));
    ASSERT_TRUE(tapView(timetable->blocks()[0]->button().get()));
    settle();
    auto editor = top<SettingCurriculumController>();
    ASSERT_TRUE(editor);
    // No stored course was found for the block, so the form opens empty with its save button
    // disabled.
    EXPECT_FALSE(editor->oldCurriculum);
    EXPECT_EQ(editor->curriculumNameInput.lock()->text(), "");
    EXPECT_FALSE(editor->addCurriculumBtn.lock()->isEnabled());
    // Pressed directly: a finger cannot press the disabled button, and the action guards on its own.
    editor->addCurriculumAction(*editor->addCurriculumBtn.lock());
    settle();
    EXPECT_TRUE(allRows().empty());
    EXPECT_EQ(top<SettingCurriculumController>(), editor);
}

TEST_F(CourseEditorTest, TheBackButtonLeavesWithoutSaving)
{
    // The back button pops the editor and writes nothing, even with a name and weeks filled in.
    auto editor = openCell(2002);
    ASSERT_TRUE(editor);
    type("课程名称", "Unsaved");
    chooseWeeks({ "确定" });
    ASSERT_TRUE(tapPicture("BACK"));
    settle();
    EXPECT_EQ(top<CurriculumViewController>(), timetable);
    EXPECT_TRUE(allRows().empty());
}

} // namespace

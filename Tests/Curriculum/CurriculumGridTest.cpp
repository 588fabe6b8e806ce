// The week grid: where blocks go and how they look, the cells' tags, taps on
// overlapping blocks, the today mark, and switching weeks with the picker.

#include "Tests/Curriculum/TimetableTest.h"

#include "Class/Curriculum/CustomLeftView.h"

#include "Platform/Desktop/ScreenAudit.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/UI/Text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using timetabletest::TimetableTest;

// Shares TimetableTest's helpers as they are; each test signs in where it needs to.
class CurriculumGridTest : public TimetableTest {};

TEST_F(CurriculumGridTest, BlocksStandWhereTheirDayAndPeriodsPutThem)
{
    signIn();
    // Only week-1 courses are drawn, so "Other week" has no block and three blocks remain, in the
    // order they were stored.
    store({ course(7, "11,12", "1", "Sunday late"), course(1, "1,2", "1", "Monday early"),
            course(3, "12,13,14,15", "1", "Long one"), course(3, "5,6", "2", "Other week") });
    auto timetable = openTimetable();
    const auto blocks = timetable->blocks();
    ASSERT_EQ(blocks.size(), 3u);
    const struct {
        const char* name;
        ui::Rect frame;
    } expected[] = {
        { "Sunday late", { 278, 600, 42, 120 } },
        { "Monday early", { 21, 0, 42, 120 } },
        { "Long one", { 106, 660, 42, 240 } },
    };
    for (size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(blocks[i]->frame(), expected[i].frame);
        EXPECT_EQ(blocks[i]->button()->currentTitle(), expected[i].name);
        // The button sits 2 points inside its block on every side, so it is 38 wide and 4 shorter
        // than the block.
        EXPECT_EQ(blocks[i]->button()->frame(), (ui::Rect { 2, 2, 38, expected[i].frame.height() - 4 }));
        EXPECT_EQ(blocks[i]->tag(), blocks[i]->button()->tag());
    }
    EXPECT_EQ(timetable->scrollView.lock()->contentSize(), (ui::Size { 320, 720 }));
}

TEST_F(CurriculumGridTest, TheStyleFollowsTheWeekNumber)
{
    const ui::Color grey = ui::Color::lightGray();
    const struct {
        int week;
        const char* picture;
        ui::Color title;
    } table[] = {
        { 1, "cbg1", ui::Color::rgb255(254, 142, 130) }, { 2, "cbg2", ui::Color::rgb255(253, 205, 47) },
        { 3, "cbg3", ui::Color::rgb255(183, 142, 241) }, { 4, "cbg4", ui::Color::rgb255(128, 203, 164) },
        { 5, "cbg5", ui::Color::rgb255(187, 206, 55) },  { 6, "cbg5", ui::Color::rgb255(255, 0, 0) },
        { 7, "cbg5", ui::Color::rgb255(255, 0, 0) },     { 8, nullptr, grey },
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.week);
        auto c = course(2, "3,4", std::to_string(row.week));
        c.color = "#4FACFA"; // the stored colour plays no part
        // The block is built directly from frameFor, without a grid, so only the week passed in
        // decides its style.
        CustomBlockView block(CustomBlockView::frameFor(c), row.week, c);
        const auto normal = block.button()->backgroundImageForState(ui::ControlState::Normal);
        const auto highlighted = block.button()->backgroundImageForState(ui::ControlState::Highlighted);
        if (row.picture) {
            ASSERT_TRUE(normal && highlighted);
            EXPECT_EQ(normal->name().rfind(std::string(row.picture) + "_normal", 0), 0u) << normal->name();
            EXPECT_EQ(highlighted->name().rfind(std::string(row.picture) + "_select", 0), 0u) << highlighted->name();
            EXPECT_EQ(normal->capInsets(), (ui::EdgeInsets { 4, 4, 13, 12 }));
        } else {
            EXPECT_FALSE(normal);
            EXPECT_FALSE(highlighted);
        }
        EXPECT_EQ(block.button()->titleColorForState(ui::ControlState::Normal), row.title);
    }
}

// Seven days by twelve periods gives 84 cell buttons, each 42 by 60.
TEST_F(CurriculumGridTest, EachCellIsTaggedWithItsWeekdayAndPeriod)
{
    signIn();
    auto timetable = openTimetable();
    auto scroll = timetable->scrollView.lock();
    ASSERT_TRUE(scroll);
    std::shared_ptr<CustomContentView> content;
    for (const auto& child : scroll->subviews())
        if (auto found = std::dynamic_pointer_cast<CustomContentView>(child))
            content = found;
    ASSERT_TRUE(content);
    EXPECT_EQ(content->frame(), (ui::Rect { 20, 0, 300, 720 }));
    int cells = 0;
    for (const auto& child : content->subviews()) {
        if (!dynamic_cast<ui::Button*>(child.get()))
            continue;
        ++cells;
        // Undoes the tag: 3005 gives column 2 and row 4, which is a frame at (84, 240).
        const int column = child->tag() / 1000 - 1, row = child->tag() % 1000 - 1;
        EXPECT_EQ(child->frame(), (ui::Rect { 42.0 * column, 60.0 * row, 42, 60 })) << child->tag();
    }
    EXPECT_EQ(cells, 84);
    EXPECT_EQ(scroll->viewWithTag(CurriculumViewController::kGridHolderTag)->frame().height(), 720);
}

TEST_F(CurriculumGridTest, ACellShowsTheCourseStoredLastAndOverlapsGoToTheLaterOne)
{
    signIn();
    // Two in one cell; one starting a period below, overlapping the cell's.
    store({ course(2, "3,4", "1", "Below"), course(2, "3,4", "1", "Above"), course(2, "4,5", "1", "Next"),
            course(2, "2,3", "1", "Earlier") });
    auto timetable = openTimetable();
    const auto blocks = timetable->blocks();
    ASSERT_EQ(blocks.size(), 3u);
    // Of the two courses in one cell only "Above", the one stored later, is drawn; "Below" has no
    // block.
    EXPECT_EQ(blocks[0]->button()->currentTitle(), "Above");
    EXPECT_EQ(blocks[1]->button()->currentTitle(), "Next");
    EXPECT_EQ(blocks[2]->button()->currentTitle(), "Earlier");
    // Period 3 is Above's first and Earlier's second: the later course lies on top there.
    ASSERT_TRUE(tapView(*blocks[2], { 21, 90 }));
    settle();
    auto editor = top<SettingCurriculumController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->status, SettingCurriculumController::Modify);
    EXPECT_EQ(editor->cId, blocks[2]->tag());
    EXPECT_EQ(editor->curriculumNameInput.lock()->text(), "Earlier");
}

TEST_F(CurriculumGridTest, TodayIsFlaggedOnEveryDayOfTheWeekAtWeekOneOnly)
{
    signIn();
    // 2015-12-14 was a Monday; noon UTC of each day to the Sunday after.
    const double mondayNoon = 1450094400.0;
    for (int day = 0; day < 7; ++day) {
        SCOPED_TRACE(day);
        // Each step adds one day, 86400 seconds, so `day` 0 is Monday and 6 is Sunday; only header
        // button `day` shows the mark.
        clock().set(mondayNoon + day * 86400.0);
        auto timetable = openTimetable();
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(timetable->headerView->buttons[static_cast<size_t>(i)]->backgroundImageForState(ui::ControlState::Normal)
                          != nullptr,
                      i == day)
                << i;
        // Redrawing for week 2 clears the mark on every day.
        timetable->headerView->refershView(2);
        for (const auto& button : timetable->headerView->buttons)
            EXPECT_FALSE(button->backgroundImageForState(ui::ControlState::Normal));
        navigation->popViewController(false);
    }
}

TEST_F(CurriculumGridTest, TheMarkFollowsTheTimeZoneOfTheDevice)
{
    signIn();
    // Sunday 20:00 UTC is already Monday in Shanghai.
    clock().set(1450036800.0);
    foundation::TimeZone::setDefault(*foundation::TimeZone::named("Asia/Shanghai"));
    auto timetable = openTimetable();
    EXPECT_TRUE(timetable->headerView->buttons[0]->backgroundImageForState(ui::ControlState::Normal));
    EXPECT_FALSE(timetable->headerView->buttons[6]->backgroundImageForState(ui::ControlState::Normal));
}

TEST_F(CurriculumGridTest, ThePickerSwitchesWeeksAndASaveShowsTheSameWeekAgain)
{
    signIn();
    store({ course(1, "1,2", "1", "First week"), course(2, "3,4", "3", "Third week") });
    auto timetable = openTimetable();
    // The dimmer is transparent until the week picker opens, and then sits at 0.8.
    EXPECT_EQ(timetable->bgView->alpha(), 0);

    ASSERT_TRUE(tap("第1周"));
    settle();
    EXPECT_EQ(timetable->weekCountView->alpha(), 1);
    EXPECT_EQ(timetable->bgView->alpha(), 0.8);
    ASSERT_TRUE(tap("3"));
    settle();
    EXPECT_EQ(timetable->bgView->alpha(), 0);
    EXPECT_EQ(timetable->weekCountView->alpha(), 0);
    // Picking week 3 closes the picker, relabels the bar, redraws only week 3's course, and clears
    // the today mark.
    EXPECT_EQ(timetable->barButtomView->week->text(), "第3周");
    EXPECT_EQ(timetable->nowWeek, 3);
    ASSERT_EQ(timetable->blocks().size(), 1u);
    EXPECT_EQ(timetable->blocks()[0]->button()->currentTitle(), "Third week");
    for (const auto& button : timetable->headerView->buttons)
        EXPECT_FALSE(button->backgroundImageForState(ui::ControlState::Normal));

    // At alpha 0 the dimmer lets the tap through to the cell.
    ASSERT_TRUE(tapTag(5007));
    settle();
    auto editor = top<SettingCurriculumController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->nowWeek, 3);
    editor->curriculumNameInput.lock()->setText("Added in week 3");
    editor->weekCountLabel.lock()->setText("3,4");
    ASSERT_TRUE(tap("添加课程"));
    settle();
    EXPECT_EQ(top<CurriculumViewController>(), timetable);
    EXPECT_EQ(timetable->nowWeek, 3);
    // After a save the grid stays on week 3 and shows the new course next to "Third week".
    EXPECT_EQ(timetable->blocks().size(), 2u);

    navigation->popViewController(false);
    // A newly opened timetable starts at week 1 again, whatever week the last one showed.
    auto again = openTimetable();
    EXPECT_EQ(again->nowWeek, 1);
    EXPECT_EQ(again->barButtomView->week->text(), "第1周");
    ASSERT_EQ(again->blocks().size(), 1u);
    EXPECT_EQ(again->blocks()[0]->button()->currentTitle(), "First week");
}

TEST_F(CurriculumGridTest, ATapOnTheDimmerHidesThePickerAtOnce)
{
    signIn();
    auto timetable = openTimetable();
    // The previous-week button also opens the picker.
    ASSERT_TRUE(tapView(timetable->barButtomView->preWeek.lock().get()));
    settle();
    ASSERT_EQ(timetable->bgView->alpha(), 0.8);
    // No settle follows, so both views must reach alpha 0 at once, with no animation to wait for.
    // The week stays at 1.
    ASSERT_TRUE(window().tap({ 10, 560 }));
    EXPECT_EQ(timetable->bgView->alpha(), 0);
    EXPECT_EQ(timetable->weekCountView->alpha(), 0);
    EXPECT_EQ(timetable->nowWeek, 1);
}

// A directory in the file's place makes the database fail to open. The grid still draws its cells,
// and a tap on one still opens an empty editor.
TEST_F(CurriculumGridTest, AnEmptyOrUnreadableDatabaseShowsAnEmptyGrid)
{
    signIn();
    std::filesystem::create_directories(foundation::Paths::documentPath("voice.sqlite"));
    foundation::LogCapture log;
    auto timetable = openTimetable();
    EXPECT_TRUE(log.contains("不能打开数据库"));
    EXPECT_TRUE(timetable->blocks().empty());
    ASSERT_TRUE(tapTag(1001));
    settle();
    EXPECT_TRUE(top<SettingCurriculumController>());
}

TEST_F(CurriculumGridTest, ATitleLongerThanItsBlockEndsWithAnEllipsis)
{
    signIn();
    store({ course(2, "3", "1", "非常非常长的课程名称用来测试换行显示效果"),
            course(4, "5,6", "1", "高级程序设计语言与编译原理综合实践课程设计与实验"),
            course(6, "1", "1", "Advanced Topics in Computational Linguistics") });
    auto timetable = openTimetable();
    ASSERT_EQ(timetable->blocks().size(), 3u);
    // The audit reads each title as a person does: a cut title must say so.
    for (const auto& finding : desktop::auditScreen(window()))
        if (std::find(finding.within.begin(), finding.within.end(), "CustomBlockView") != finding.within.end())
            ADD_FAILURE() << finding.line();
    for (const auto& block : timetable->blocks()) {
        auto& button = *block->button();
        button.layoutIfNeeded();
        const auto& title = *button.titleLabel();
        // The full text measured within the title's frame is taller than one and a half lines, so
        // the title spans more than one line.
        EXPECT_GT(ui::measureText(title.text(), title.font(), { title.frame().width(), title.frame().height() }, 0).height,
                  ui::lineHeight(title.font()) * 1.5)
            << button.currentTitle() << ": the title still wraps over the block's lines";
    }
}

} // namespace

namespace {

TEST_F(CurriculumGridTest, ACourseTitleWrapsWholeAndCentredOnItsBlock)
{
    signIn();
    store({ course(1, "1,2", "1", "高等数学"), course(2, "3,4", "1", "Physics Lab") });
    auto timetable = openTimetable();
    const auto blocks = timetable->blocks();
    ASSERT_EQ(blocks.size(), 2u);
    for (const auto& block : blocks) {
        auto& button = *block->button();
        SCOPED_TRACE(button.currentTitle());
        button.layoutIfNeeded();
        const auto& title = *button.titleLabel();
        // A height of 0 leaves the height open, so `needed` is the height of every wrapped line.
        // The frame may be up to half a point short of that.
        const ui::Size needed = ui::measureText(title.text(), title.font(), { title.frame().width(), 0 }, 0);
        EXPECT_GE(title.frame().height() + 0.5, needed.height) << "every line of the title shows";
        EXPECT_GT(needed.height, ui::lineHeight(title.font()) * 1.5) << "the title wraps on the narrow block";
        EXPECT_NEAR(title.frame().midX(), button.bounds().midX(), 1) << "centred";
        EXPECT_EQ(title.textAlignment(), ui::TextAlignment::Center);
    }
}

} // namespace

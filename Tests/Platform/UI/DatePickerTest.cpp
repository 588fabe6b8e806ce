/*
 * Tests a date picker that sits on a 320-wide root view and is driven by a touch dispatcher
 * dragging its wheels. The fixture sets the default time zone in SetUp and puts the saved zone
 * back in TearDown, so at() parses and shown() formats in the same zone. A ChangeCounter
 * registered for ValueChanged counts the changes the picker reports. Tests compare that count with
 * the picker's date and with wheelText(), which holds the title of the selected row in each wheel.
 * turn() turns a number of rows into a vertical drag over one wheel.
 */
#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/TimeZone.h"
#include "Platform/UI/Controls/DatePicker.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

#include <string>
#include <vector>

namespace {

using namespace ui;

// Receives the picker's ValueChanged action, and each delivery adds one, so tests can tell a drag
// from a date that the program set, which must add nothing.
struct ChangeCounter : Lifetime {
    int changes { 0 };
    void changed() { ++changes; }
};

class DatePickerTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    DatePickerPtr picker;
    ChangeCounter counter;
    TouchDispatcher touches { root };
    // Member initialisers run before SetUp, so this captures the zone in effect before the test
    // changes it, for TearDown to restore.
    foundation::TimeZone savedZone = foundation::TimeZone::defaultZone();

    void SetUp() override
    {
        PlatformTest::SetUp();
        foundation::TimeZone::setDefault("Asia/Shanghai"); // the clock starts at 2015-12-13 17:46:40 there
        // The top of 300 and the height of 216 are what turn() uses to find the wheels' vertical
        // middle, 300 + 108.
        picker = make<DatePicker>(Rect { 0, 300, 320, 216 });
        root->addSubview(picker);
        picker->addTarget(&counter, &ChangeCounter::changed, ControlEvents::ValueChanged);
    }
    void TearDown() override
    {
        foundation::TimeZone::setDefault(savedZone);
        PlatformTest::TearDown();
    }

    // Uses the same pattern that shown() formats with, so a parsed text and a shown text compare
    // directly.
    static double at(const std::string& text) { return *foundation::parseDate(text, "yyyy-MM-dd HH:mm:ss"); }
    std::string shown() const { return foundation::formatDate(picker->date(), "yyyy-MM-dd HH:mm:ss"); }

    // The titles of the selected rows, wheel by wheel.
    std::string wheelText() const
    {
        std::string text;
        auto& wheels = *picker->wheels();
        for (int c = 0; c < wheels.numberOfComponents(); ++c) {
            // A row view that is not a Label casts to null and shows as "?", so the test fails on
            // the comparison rather than crashing.
            auto label = std::dynamic_pointer_cast<Label>(wheels.viewForRow(wheels.selectedRowInComponent(c), c));
            // Wheels are joined by single spaces, and the first wheel (c == 0) gets no leading
            // space.
            text += (c ? " " : "") + (label ? label->text() : "?");
        }
        return text;
    }

    // The user drags a wheel by whole rows (positive: to later rows).
    void turn(int component, int rows)
    {
        // The wheel for a component is taken to be the wheels' subview at that index, and the drag
        // runs down its horizontal middle.
        const double x = picker->wheels()->subviews()[static_cast<size_t>(component)]->frame().midX();
        // 300 is the picker's top in the root and 108 is half its 216 height, so the drag starts
        // on the selection line.
        const double middle = 300 + 108;
        // Moving up, to a smaller y, brings later rows under the line. For example, rows = 2 ends
        // the drag two row heights above the middle, in 10 steps.
        touches.drag({ x, middle }, { x, middle - rows * PickerView::kDefaultRowHeight }, 10);
    }
};

TEST_F(DatePickerTest, StartsNowAndShowsTheWheelsOfItsMode)
{
    struct Case {
        DatePickerMode mode;
        std::string wheels;
    };
    const std::vector<Case> cases {
        { DatePickerMode::Date, "2015年 12月 13日" },
        { DatePickerMode::Time, "17 46" },
        { DatePickerMode::DateAndTime, "2015年 12月 13日 17 46" },
    };
    // The start date keeps its seconds even though no mode has a seconds wheel.
    EXPECT_EQ(shown(), "2015-12-13 17:46:40");
    for (auto& c : cases) {
        // The same start date is read through the wheels of each mode in turn.
        picker->setDatePickerMode(c.mode);
        EXPECT_EQ(wheelText(), c.wheels);
    }
}

TEST_F(DatePickerTest, TurningAWheelChangesOnlyItsFieldAndSendsValueChanged)
{
    picker->setDatePickerMode(DatePickerMode::Date);
    // In Date mode component 1 is the month, so one row back turns December into November and
    // leaves year, day and time alone.
    turn(1, -1);
    EXPECT_EQ(shown(), "2015-11-13 17:46:40");
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(wheelText(), "2015年 11月 13日");

    picker->setDatePickerMode(DatePickerMode::Time);
    // In Time mode component 0 is the hour: two rows later turn 17 into 19, and the November date
    // from the earlier turn stays.
    turn(0, 2);
    EXPECT_EQ(shown(), "2015-11-13 19:46:40");
    EXPECT_EQ(counter.changes, 2);
}

TEST_F(DatePickerTest, ADayBeyondTheNewMonthMovesToItsLastDay)
{
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setDate(at("2016-03-31 08:00:00"));
    // From March 31, one month back reaches February of the leap year 2016. The day is clamped to
    // 29, and the day wheel shrinks to 29 rows.
    turn(1, -1);
    EXPECT_EQ(shown(), "2016-02-29 08:00:00");
    EXPECT_EQ(picker->wheels()->numberOfRowsInComponent(2), 29);
}

TEST_F(DatePickerTest, TheProgramsDatesAreClampedWithoutValueChanged)
{
    // A maximum earlier than the current date pulls the date down to it at once, including its
    // midnight time.
    picker->setMaximumDate(at("2015-12-01 00:00:00"));
    EXPECT_EQ(shown(), "2015-12-01 00:00:00");
    picker->setDate(at("2020-01-01 00:00:00"));
    EXPECT_EQ(shown(), "2015-12-01 00:00:00");
    // Once a minimum is set, an earlier date is raised to it, including its 12:00:00 time.
    picker->setMinimumDate(at("2015-06-01 12:00:00"));
    picker->setDate(at("2000-01-01 00:00:00"));
    EXPECT_EQ(shown(), "2015-06-01 12:00:00");
    picker->setDate(at("2015-08-08 08:08:08"));
    EXPECT_EQ(shown(), "2015-08-08 08:08:08");
    // None of the clamps above counted, because dates set by the program never send ValueChanged.
    EXPECT_EQ(counter.changes, 0);
    picker->setDatePickerMode(DatePickerMode::Date);
    EXPECT_EQ(picker->wheels()->numberOfRowsInComponent(0), 1); // only 2015 lies within the bounds
}

TEST_F(DatePickerTest, TheUserCannotLeaveTheBounds)
{
    picker->setDatePickerMode(DatePickerMode::Date);
    picker->setMinimumDate(at("2015-12-10 00:00:00"));
    picker->setMaximumDate(at("2016-01-20 00:00:00"));
    turn(1, -5); // to July: before the minimum
    // The clamp also takes the minimum's 00:00:00 time, not the earlier 17:46:40.
    EXPECT_EQ(shown(), "2015-12-10 00:00:00");
    EXPECT_EQ(wheelText(), "2015年 12月 10日");
    // A user turn that ends in a clamp still sends ValueChanged exactly once.
    EXPECT_EQ(counter.changes, 1);
    turn(0, 1); // to 2016-12-10: after the maximum
    EXPECT_EQ(shown(), "2016-01-20 00:00:00");
    EXPECT_EQ(wheelText(), "2016年 1月 20日");
    EXPECT_EQ(counter.changes, 2);
    turn(2, 5); // later still: the date stays at the maximum and nothing is sent
    EXPECT_EQ(shown(), "2016-01-20 00:00:00");
    // The count stays at 2 because the clamped date is the one already shown.
    EXPECT_EQ(counter.changes, 2);
}

TEST_F(DatePickerTest, TheMinuteWheelStepsByTheInterval)
{
    picker->setDatePickerMode(DatePickerMode::Time);
    // 15 splits an hour into 4 rows (0, 15, 30, 45). The wheel selects 45 for minute 46, while the
    // date itself keeps 17:46:40.
    picker->setMinuteInterval(15);
    EXPECT_EQ(picker->wheels()->numberOfRowsInComponent(1), 4);
    EXPECT_EQ(wheelText(), "17 45");
    // Two rows back from 45 reach 15, and the seconds are kept.
    turn(1, -2);
    EXPECT_EQ(shown(), "2015-12-13 17:15:40");
    // 0 and -5 are not positive, and 7 and 45 do not divide 60. Each one sets the interval back to
    // 1 rather than keeping the earlier 15.
    for (int invalid : { 0, 7, 45, -5 }) {
        picker->setMinuteInterval(invalid);
        EXPECT_EQ(picker->minuteInterval(), 1) << invalid;
    }
}

} // namespace

// The week picker driven through the window: tap sequences of both types give
// the result text, the flag and the mode; the layout formulas; a delegate that
// declines the callback hears nothing.

#include "Class/Curriculum/WeekCountView.h"

#include "Platform/Desktop/ViewQueries.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Tests/Support/ScreenTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// One delegate call as recorded: the result text, the flag and the mode. Mode starts at -1 so a
// missing value shows, and the defaulted == lets EXPECT_EQ compare whole reports.
struct Report {
    std::string result;
    bool hasResult { false };
    int mode { -1 };
    bool operator==(const Report&) const = default;
};

// Lets gtest print a failed report readably, with the flag as YES or NO.
std::ostream& operator<<(std::ostream& out, const Report& r)
{
    return out << "\"" << r.result << "\", " << (r.hasResult ? "YES" : "NO") << ", mode " << r.mode;
}

// A delegate whose answers() decides whether the picker may call back at all. Each call it
// receives is appended to reports in order.
class Recorder : public WeekCountViewDelegate, public ui::Lifetime {
public:
    bool answering { true };
    std::vector<Report> reports;
    // Gives the same answer whichever callback is asked about.
    bool answers(Callback) const override { return answering; }
    void selectWeekCountResult(const std::string& result, bool hasResult, int selectModel) override
    {
        reports.push_back({ result, hasResult, selectModel });
    }
};

class WeekCountViewTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        showShell(std::make_shared<ui::ViewController>());
    }
    void TearDown() override
    {
        picker.reset();
        ScreenTest::TearDown();
    }

    // Type 1 gets a 300-point-high frame and type 2 gets 210. Each call makes a new picker and
    // replaces the pointer, and adding it to the window lets taps reach it.
    void open(int type)
    {
        picker = std::make_shared<WeekCountView>(ui::Rect { 20, 84, 280, type == 1 ? 300.0 : 210.0 }, type, &recorder);
        window().addSubview(picker);
    }

    std::shared_ptr<WeekCountView> picker;
    Recorder recorder;
};

// Frames come back through the centre, so they agree to rounding only.
::testing::AssertionResult sameFrame(const ui::Rect& actual, const ui::Rect& expected)
{
    // Each of the four components may differ by at most 1e-9.
    const double values[][2] = { { actual.x(), expected.x() }, { actual.y(), expected.y() },
                                 { actual.width(), expected.width() }, { actual.height(), expected.height() } };
    for (const auto& pair : values)
        if (std::abs(pair[0] - pair[1]) > 1e-9)
            return ::testing::AssertionFailure() << "(" << actual.x() << ", " << actual.y() << ", " << actual.width()
                                                 << ", " << actual.height() << ") is not (" << expected.x() << ", "
                                                 << expected.y() << ", " << expected.width() << ", " << expected.height() << ")";
    return ::testing::AssertionSuccess();
}

// Joins the weeks with commas only between them; for example, weeks(1, 25, 2) gives "1,3,...,25"
// and weeks(2, 24, 2) gives "2,4,...,24".
std::string weeks(int from, int to, int step)
{
    std::string text;
    // Appended piece by piece: a literal before a temporary std::string draws
    // a false -Wrestrict from GCC 12 at -O2.
    for (int w = from; w <= to; w += step)
        text.append(text.empty() ? "" : ",").append(std::to_string(w));
    return text;
}

TEST_F(WeekCountViewTest, TapSequencesOfTheCoursePickerGiveTheirResult)
{
    std::string allOffTaps;
    std::vector<std::string> allOff;
    // Tapping each of weeks 1 to 25 from the all-weeks start turns every week off. Confirming then
    // still reports true in mode 3, with an empty result.
    for (int w = 1; w <= 25; ++w)
        allOff.push_back(std::to_string(w));
    allOff.push_back("确定");

    const struct {
        const char* name;
        std::vector<std::string> taps;
        Report expected;
    } cases[] = {
        { "confirm at once", { "确定" }, { weeks(1, 25, 1), true, 3 } },
        { "odd weeks", { "单周", "确定" }, { weeks(1, 25, 2), true, 1 } },
        { "even weeks", { "双周", "确定" }, { weeks(2, 24, 2), true, 2 } },
        { "week 5 off and on again", { "5", "5", "确定" },
          { "1,2,3,4,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,5", true, 3 } },
        { "odd weeks, then week 2", { "单周", "2", "确定" }, { weeks(1, 25, 2), true, 1 } },
        { "every week off", allOff, { "", true, 3 } },
        { "cancel", { "单周", "取消" }, { "", false, 1 } },
    };
    // Each case opens a fresh picker with cleared reports and removes it afterwards. This is how
    // exactly one report per case can be asserted.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.reports.clear();
        open(1);
        for (const auto& text : c.taps)
            ASSERT_TRUE(tap(text));
        ASSERT_EQ(recorder.reports.size(), 1u);
        EXPECT_EQ(recorder.reports[0], c.expected);
        picker->removeFromSuperview();
    }
}

TEST_F(WeekCountViewTest, ChosenWeeksAndTheActiveModeAreColoured)
{
    open(1);
    ASSERT_TRUE(tap("单周"));
    ASSERT_TRUE(tap("2"));
    // lables is indexed by tag minus 1, so these are weeks 2, 4 and 1. After odd mode and a tap on
    // 2, weeks 1 and 2 are chosen and week 4 is not. The active mode button is white and the
    // all-weeks button is grey 229.
    EXPECT_EQ(picker->lables[1]->backgroundColor(), WeekCountView::chosenColor());
    EXPECT_EQ(picker->lables[3]->backgroundColor(), WeekCountView::notChosenColor());
    EXPECT_EQ(picker->lables[0]->backgroundColor(), WeekCountView::chosenColor());
    EXPECT_EQ(picker->oddNumber->backgroundColor(), ui::Color::white());
    EXPECT_EQ(picker->allNumber->backgroundColor(), ui::Color::rgb255(229, 229, 229));
    EXPECT_EQ(picker->selectWeekModel, WeekCountView::Odd);
}

TEST_F(WeekCountViewTest, TheQueryPickerReportsEveryTapOfAWeek)
{
    // Type 2 starts with nothing chosen and no confirm button. Every week tap reports at once in
    // mode 0, so tapping 12 twice gives two identical reports, and 12 stays the only chosen label.
    open(2);
    EXPECT_TRUE(picker->selectWeekCountArray.empty());
    EXPECT_EQ(desktop::topmostVisible(window(), [](const ui::View& v) { return v.displayText() == "确定"; }), nullptr);
    ASSERT_TRUE(tap("12"));
    ASSERT_TRUE(tap("12"));
    EXPECT_EQ(recorder.reports, (std::vector<Report> { { "12", true, 0 }, { "12", true, 0 } }));
    for (const auto& label : picker->lables)
        EXPECT_EQ(label->backgroundColor(),
                  label->tag() == 12 ? WeekCountView::chosenColor() : WeekCountView::notChosenColor());
}

TEST_F(WeekCountViewTest, WeekLabelsFollowTheLayoutOfEachType)
{
    // Label width is (280 - 36) / 5 = 48.8, and columns are w + 2 = 50.8 apart. Column 3 therefore
    // starts at 13 + 2 × 50.8 = 114.6. Rows are 32 apart and 30 high, starting at 50 for type 1
    // and at 5 for type 2.
    const double w = (280.0 - 36) / 5;
    for (const auto& [type, top] : { std::pair { 1, 50.0 }, std::pair { 2, 5.0 } }) {
        SCOPED_TRACE(type);
        open(type);
        for (int row = 1; row <= 5; ++row)
            for (int column = 1; column <= 5; ++column) {
                const auto& label = picker->lables[static_cast<size_t>(5 * (row - 1) + column - 1)];
                EXPECT_TRUE(sameFrame(label->frame(), { 13 + (column - 1) * (w + 2), top + 32 * (row - 1), w, 30 }));
                EXPECT_EQ(label->tag(), 5 * (row - 1) + column);
                EXPECT_EQ(label->superview()->tag(), WeekCountView::kWeekAreaTag);
            }
        // Mode buttons are b = 230 / 3 ≈ 76.67 wide. The even-weeks button, the second one, sits
        // at 20 + b + 5 ≈ 101.67. The confirm button sits 40 points above the picker's bottom.
        const double b = (280.0 - 50) / 3;
        EXPECT_TRUE(sameFrame(picker->evenNumber->frame(), { 20 + b + 5, 50, b, 30 }));
        EXPECT_TRUE(sameFrame(picker->confirmButton()->frame(), { 150, picker->bounds().height() - 40, 110, 30 }));
        picker->removeFromSuperview();
    }
}

TEST_F(WeekCountViewTest, TheTitleBarIconShowsItsSignInLightInk)
{
    for (const int type : { 1, 2 }) {
        open(type);
        window().layoutIfNeeded();
        auto* icon = dynamic_cast<ui::ImageView*>(desktop::topmostVisible(*picker, desktop::showsPicture("week")));
        ASSERT_TRUE(icon) << type;
        EXPECT_TRUE(sameFrame(icon->frame(), { 7, 12.5, 25, 15 })) << type;
        const auto image = icon->image();
        ASSERT_TRUE(image && image->pixelWidth() > 0 && image->pixelHeight() > 0) << type;
        // The rows and columns the sign's ink covers, and how light that ink is.
        int top = image->pixelHeight(), bottom = -1, left = image->pixelWidth(), right = -1;
        double lightest = 0;
        for (int y = 0; y < image->pixelHeight(); ++y)
            for (int x = 0; x < image->pixelWidth(); ++x) {
                // Pixels are read row by row as ARGB words; only pixels with alpha above 128 count
                // as ink.
                const uint32_t argb = image->pixels()[size_t(y) * image->pixelWidth() + x];
                if ((argb >> 24) <= 128)
                    continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
                // Lightness is the green byte divided by alpha; the largest value over all ink
                // pixels is kept.
                lightest = std::max(lightest, double((argb >> 8) & 0xFF) / (argb >> 24));
            }
        // Converts the ink rows to points by scaling with the frame. For example, 18 of 30 pixel
        // rows in a 15-point frame gives 9 points. With no ink at all, bottom stays below top and
        // the height is 0.
        const double inkHeight = bottom < top ? 0 : icon->frame().height() * (bottom - top + 1) / image->pixelHeight();
        const double inkWidth = right < left ? 0 : icon->frame().width() * (right - left + 1) / image->pixelWidth();
        EXPECT_GE(inkHeight, 9) << type << ": the sign fills the icon's height, not a speck";
        EXPECT_GE(inkWidth, 9) << type;
        EXPECT_GT(lightest, 0.9) << type << ": light on the blue title bar";
        picker->removeFromSuperview();
    }
}

TEST_F(WeekCountViewTest, ADelegateThatDoesNotAnswerHearsNothing)
{
    // With the delegate declining, neither a confirm on type 1 nor a week tap on a second picker
    // of type 2 reaches reports.
    recorder.answering = false;
    open(1);
    ASSERT_TRUE(tap("确定"));
    open(2);
    ASSERT_TRUE(tap("7"));
    EXPECT_TRUE(recorder.reports.empty());
}

} // namespace

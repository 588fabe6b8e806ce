// The classes of the club search that no screen makes: the touchable label
// and the flipside screen.

#include "Class/Club/Search/FlipsideViewController.h"
#include "Class/Club/Search/TouchAbleLabel.h"

#include "Tests/Support/ScreenTest.h"

#include <gtest/gtest.h>

namespace {

// The fixture serves as both the label's delegate and the flipside's delegate. A finished flipside
// is recorded as -1, apart from the labels' tags.
class ClubSearchExtrasTest : public testsupport::ScreenTest,
                             public ui::Lifetime,
                             public MyLabelDelegate,
                             public FlipsideViewControllerDelegate {
protected:
    // Records the tag, and also the label's colour at the moment it reports, so the test can check
    // the colour during the callback.
    void myLabel(TouchAbleLabel& label, int touchesWtihTag) override
    {
        heard.push_back(touchesWtihTag);
        colourAtReport = label.textColor();
    }
    void flipsideViewControllerDidFinish(FlipsideViewController&) override { heard.push_back(-1); }

    std::vector<int> heard;
    ui::Color colourAtReport;
};

TEST_F(ClubSearchExtrasTest, ATouchableLabelTurnsWhileTouchedAndReportsItsTag)
{
    auto host = std::make_shared<ui::ViewController>();
    showShell(host);
    auto label = ui::make<TouchAbleLabel>(ui::Rect { 20, 200, 200, 40 });
    label->setText("吉他社");
    label->setTag(5);
    host->view()->addSubview(label);
    // A new label wraps freely (zero lines), truncates at the tail and has a clear background.
    EXPECT_EQ(label->lineBreakMode(), ui::LineBreakMode::TruncateTail);
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->backgroundColor(), ui::Color::clear());

    // touchesBegan with an empty set of touches is enough to turn the text colour to
    // kTouchedColor, and it reports nothing.
    label->touchesBegan({});
    EXPECT_EQ(label->textColor(), TouchAbleLabel::kTouchedColor);
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(tapView(*label)) << "without a delegate the touch reports nothing";
    EXPECT_TRUE(heard.empty());

    label->delegate = this;
    // With this fixture as delegate, a tap reports tag 5, with the label showing this exact colour
    // while it reports.
    ASSERT_TRUE(tapView(*label));
    EXPECT_EQ(heard, (std::vector<int> { 5 }));
    EXPECT_EQ(colourAtReport, ui::Color::rgb255(59, 136, 195));
}

// The rotation check is static and refuses only upside-down portrait. done() reports to the
// delegate only once one is set.
TEST_F(ClubSearchExtrasTest, TheFlipsideScreenIsPopoverSizedTurnsButNotUpsideDownAndReportsDone)
{
    auto flipside = std::make_shared<FlipsideViewController>();
    EXPECT_EQ(flipside->contentSizeForViewInPopover, (ui::Size { 320, 480 }));
    EXPECT_TRUE(FlipsideViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation::Portrait));
    EXPECT_TRUE(FlipsideViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation::LandscapeLeft));
    EXPECT_FALSE(FlipsideViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation::PortraitUpsideDown));
    flipside->done();
    EXPECT_TRUE(heard.empty());
    flipside->delegate = this;
    flipside->done();
    EXPECT_EQ(heard, (std::vector<int> { -1 }));
}

} // namespace

// The cycling label: a new text takes the model at once; the fade from the
// previous text follows the run loop's clock and is for painting only.

#include "Platform/UI/Text/CyclingLabel.h"
#include "Tests/Support/PlatformTest.h"

namespace {

class CyclingLabelTest : public testsupport::PlatformTest {};

TEST_F(CyclingLabelTest, ANewTextShowsAtOnceAndFadesOverFromThePreviousOne)
{
    auto label = ui::make<ui::CyclingLabel>(ui::Rect { 0, 0, 100, 20 });
    EXPECT_EQ(label->transitionProgress(), 1);
    label->setText("一");
    label->cycleToText("二");
    EXPECT_EQ(label->text(), "二");
    EXPECT_EQ(label->displayText(), "二");
    EXPECT_EQ(label->previousText(), "一");
    EXPECT_EQ(label->transitionProgress(), 0);
    advance(ui::CyclingLabel::kTransitionDuration / 2);
    EXPECT_NEAR(label->transitionProgress(), 0.5, 1e-3);
    advance(ui::CyclingLabel::kTransitionDuration);
    EXPECT_EQ(label->transitionProgress(), 1);
}

} // namespace

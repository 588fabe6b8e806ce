#include "Class/Core/Widgets/PopView.h"

#include "Platform/UI/Views/Animation.h"
#include "Tests/Support/PlatformTest.h"

#include <memory>

namespace {

class CloseListener : public popViewDelegate {
public:
    int closes { 0 };
    void popViewCloseBtnDidClick() override { ++closes; }
};

// Declines the optional operation.
class QuietListener : public popViewDelegate {
public:
    bool answers(Callback) const override { return false; }
    void popViewCloseBtnDidClick() override { ADD_FAILURE() << "told although it does not answer"; }
};

using PopViewTest = testsupport::PlatformTest;

double scaleOf(const PopView& view)
{
    return view.transform().sx;
}

TEST_F(PopViewTest, BouncesInThroughOnePointOneAndNinePointNineToOne)
{
    auto pop = ui::make<PopView>(ui::Rect {});
    // Each step sets its end value at once and hands on when its time is up:
    // 0.2 s, then 0.15 s, then 0.15 s.
    const struct {
        double at; // seconds since the panel was made
        double scale;
    } checks[] = {
        { 0.0, 1.1 },   { 0.199, 1.1 }, { 0.201, 0.9 }, { 0.349, 0.9 },
        { 0.351, 1.0 }, { 0.499, 1.0 }, { 0.501, 1.0 }, { 2.0, 1.0 },
    };
    double elapsed = 0;
    for (const auto& check : checks) {
        advance(check.at - elapsed);
        elapsed = check.at;
        EXPECT_NEAR(scaleOf(*pop), check.scale, 1e-9) << "at " << check.at;
        EXPECT_EQ(pop->transform().sx, pop->transform().sy);
    }
    EXPECT_EQ(ui::runningAnimationCount(), 0);
    EXPECT_TRUE(pop->transform().isIdentity());
}

TEST_F(PopViewTest, APanelClosedDuringItsBounceStopsIt)
{
    std::weak_ptr<PopView> weak;
    {
        auto pop = ui::make<PopView>(ui::Rect {});
        weak = pop;
        advance(0.2);
    }
    EXPECT_TRUE(weak.expired());
    advance(1); // the pending completion finds the panel gone
}

TEST_F(PopViewTest, HasTheLogoTheCloseButtonAndRoundedCorners)
{
    auto pop = ui::make<PopView>(ui::Rect {});
    pop->setBounds({ 0, 0, 260, 300 });
    pop->setCenter({ 160, 284 });
    EXPECT_EQ(pop->layer().cornerRadius(), 8);
    EXPECT_TRUE(pop->layer().masksToBounds());
    EXPECT_EQ(pop->backgroundColor(), ui::Color::rgb255(237, 237, 239));
    EXPECT_EQ(pop->alpha(), 1);

    EXPECT_EQ(pop->logoView()->frame(), (ui::Rect { 0, 0, 260, 120 }));
    EXPECT_EQ(pop->logoView()->displayPictureName(), "login_logo");

    const auto& close = pop->closeButton();
    EXPECT_EQ(close->frame(), (ui::Rect { 230, 5, 25, 25 }));
    ASSERT_TRUE(close->backgroundImageForState(ui::ControlState::Normal));
    ASSERT_TRUE(close->backgroundImageForState(ui::ControlState::Highlighted));
    EXPECT_EQ(close->backgroundImageForState(ui::ControlState::Normal)->name(), "close");
    EXPECT_EQ(close->backgroundImageForState(ui::ControlState::Highlighted)->name(), "close_h");
}

TEST_F(PopViewTest, TheCloseButtonTellsADelegateThatAnswers)
{
    // The panel alone, in no window: no finger reaches it, so its button is pressed directly.
    auto pop = ui::make<PopView>(ui::Rect {});
    auto listener = std::make_shared<CloseListener>();
    pop->setDelegate(listener);
    pop->closeButton()->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside);
    EXPECT_EQ(listener->closes, 1);
    EXPECT_TRUE(pop->closeButton()->hasActions(ui::ControlEvents::TouchUpInside));
}

TEST_F(PopViewTest, ClosingWithoutAnAnsweringDelegateDoesNothing)
{
    // The panel alone, in no window: its close action is called directly.
    auto pop = ui::make<PopView>(ui::Rect {});
    auto parent = ui::make<ui::View>(ui::Rect { 0, 0, 320, 568 });
    parent->addSubview(pop);

    pop->btnClick(); // no delegate

    auto quiet = std::make_shared<QuietListener>();
    pop->setDelegate(quiet);
    pop->btnClick();

    auto gone = std::make_shared<CloseListener>();
    pop->setDelegate(gone);
    gone.reset();
    pop->btnClick();

    EXPECT_EQ(pop->superview(), parent.get()); // the panel never removes itself
}

} // namespace

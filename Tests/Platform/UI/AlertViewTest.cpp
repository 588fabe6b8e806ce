/*
 * Tests AlertView on top of a shown root controller. The checks cover button order and indexes
 * built from the cancel and other titles, and the delegate calls that a tap, a click by index or a
 * programmatic dismiss produce. They also check which alert is visible when several are shown,
 * that a shown alert outlives its last handle, and that a delegate which is gone is skipped.
 */
#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

using namespace uitest;
using ::testing::ElementsAre;

namespace {

// Records every delegate call in the order it arrives, so a test can check the exact sequence.
class AlertRecorder : public ui::AlertViewDelegate {
public:
    void clickedButtonAtIndex(ui::AlertView& alert, int index) override
    {
        // visible=1 shows that the click is reported before the alert starts to dismiss.
        calls.push_back("clicked " + std::to_string(index) + " visible=" + (alert.isVisible() ? "1" : "0"));
    }
    void willDismissWithButtonIndex(ui::AlertView&, int index) override { calls.push_back("willDismiss " + std::to_string(index)); }
    void didDismissWithButtonIndex(ui::AlertView&, int index) override { calls.push_back("didDismiss " + std::to_string(index)); }
    std::vector<std::string> calls;
};

// A delegate that implements only the required call.
class ClickOnly : public ui::AlertViewDelegate {
public:
    void clickedButtonAtIndex(ui::AlertView&, int index) override { clicked = index; }
    // Stays -1 until a click is reported.
    int clicked { -1 };
};

class AlertViewTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        show(std::make_shared<ui::ViewController>());
    }
    std::shared_ptr<AlertRecorder> delegate = std::make_shared<AlertRecorder>();
};

TEST_F(AlertViewTest, CancelComesFirstThenTheOtherButtonsInOrder)
{
    struct Case {
        std::string cancel;
        std::vector<std::string> others;
        std::vector<std::string> expected;
        int cancelIndex;
        int firstOther;
    };
    // With an empty cancel title there is no cancel button, so cancelIndex is -1 and the other
    // buttons start at 0. With no other titles, firstOther is -1.
    const Case cases[] = {
        { "关闭", { "处理推送内容" }, { "关闭", "处理推送内容" }, 0, 1 },
        { "确定", {}, { "确定" }, 0, -1 },
        { "", { "a", "b" }, { "a", "b" }, -1, 0 },
    };
    for (const auto& k : cases) {
        auto alert = ui::make<ui::AlertView>("推送消息", "m", nullptr, k.cancel, k.others);
        EXPECT_EQ(alert->buttonTitles(), k.expected);
        EXPECT_EQ(alert->cancelButtonIndex(), k.cancelIndex);
        EXPECT_EQ(alert->firstOtherButtonIndex(), k.firstOther);
    }
}

TEST_F(AlertViewTest, ATapOnAButtonTellsTheDelegateThenDismisses)
{
    auto alert = ui::make<ui::AlertView>("提示", "连接服务器超时", delegate, "取消", std::vector<std::string> { "确定" });
    alert->setTag(10);
    alert->show();
    // Showing an alert makes it the visible one and places it in the test's window.
    ASSERT_EQ(ui::AlertView::visible(), alert);
    EXPECT_EQ(alert->window(), window.get());

    // Find the "确定" button and tap it through the window.
    window->layoutIfNeeded();
    ui::View* ok = nullptr;
    for (auto& sub : alert->subviews())
        if (sub->displayText() == "确定")
            ok = sub.get();
    ASSERT_NE(ok, nullptr);
    advance(ui::ButtonDialog::kAppearHoldSeconds); // read before it is answered
    // The button's bounds are converted to window coordinates (a null target view), so the tap
    // lands on its centre.
    window->tap(ok->convertRectToView(ok->bounds(), nullptr).center());

    // The cancel button takes index 0, so the button added after it reports index 1 in all three
    // calls.
    EXPECT_THAT(delegate->calls, ElementsAre("clicked 1 visible=1", "willDismiss 1", "didDismiss 1"));
    EXPECT_EQ(ui::AlertView::visible(), nullptr);
    EXPECT_EQ(alert->window(), nullptr);
}

TEST_F(AlertViewTest, ProgrammaticDismissSkipsTheClick)
{
    auto alert = ui::make<ui::AlertView>("t", "m", delegate, "确定");
    alert->show();
    alert->dismissWithClickedButtonIndex(0, false);
    // Dismissing by index sends only the two dismiss calls, with no click.
    EXPECT_THAT(delegate->calls, ElementsAre("willDismiss 0", "didDismiss 0"));
}

TEST_F(AlertViewTest, ADelegateWithoutTheOptionalCallsStillHearsTheClick)
{
    auto clickOnly = std::make_shared<ClickOnly>();
    auto alert = ui::make<ui::AlertView>("t", "m", clickOnly, "确定");
    alert->show();
    // A click by index also dismisses the alert, even when the delegate has no dismiss calls.
    alert->clickButtonAtIndex(0);
    EXPECT_EQ(clickOnly->clicked, 0);
    EXPECT_EQ(ui::AlertView::visible(), nullptr);
}

TEST_F(AlertViewTest, TheNewestAlertIsTheVisibleOneUntilItGoes)
{
    auto first = ui::make<ui::AlertView>("first", "", nullptr, "确定");
    auto second = ui::make<ui::AlertView>("second", "", nullptr, "确定");
    first->show();
    second->show();
    EXPECT_EQ(ui::AlertView::visible(), second);
    // Showing a second alert hides the first one; once the second goes, the first is shown again.
    EXPECT_TRUE(first->isHidden());
    second->clickButtonAtIndex(0);
    EXPECT_EQ(ui::AlertView::visible(), first);
    EXPECT_FALSE(first->isHidden());
}

TEST_F(AlertViewTest, AnAlertOutlivesItsDroppedHandleWhileShown)
{
    std::weak_ptr<ui::AlertView> weak;
    {
        auto alert = ui::make<ui::AlertView>("t", "m", delegate, "确定");
        alert->show();
        weak = alert;
    }
    // The handle is gone, yet the shown alert is still alive.
    ASSERT_FALSE(weak.expired());
    weak.lock()->clickButtonAtIndex(0);
    // Once clicked, the alert is dismissed and its last reference is released.
    EXPECT_TRUE(weak.expired());
}

TEST_F(AlertViewTest, AGoneDelegateIsSkipped)
{
    auto alert = ui::make<ui::AlertView>("t", "m", delegate, "确定");
    alert->show();
    delegate.reset();
    alert->clickButtonAtIndex(0);
    // The alert still dismisses when its delegate no longer exists.
    EXPECT_EQ(ui::AlertView::visible(), nullptr);
}

} // namespace

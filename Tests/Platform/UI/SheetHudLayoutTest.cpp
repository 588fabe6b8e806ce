/*
 * Checks an action sheet's button order and tap handling, a progress HUD's sizing, delayed hiding
 * and lookup by view, and the registry that builds views by name. The tests run on
 * ShownScreenTest, which supplies a shown root screen, its window and a clock moved with
 * advance(). SheetRecorder logs the sheet delegate's two callbacks in order, so a test can check
 * that the click is reported before the dismissal.
 */
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

using namespace uitest;
using ::testing::ElementsAre;

namespace {

class SheetRecorder : public ui::ActionSheetDelegate {
public:
    void clickedButtonAtIndex(ui::ActionSheet&, int index) override { calls.push_back("clicked " + std::to_string(index)); }
    void didDismissWithButtonIndex(ui::ActionSheet&, int index) override { calls.push_back("didDismiss " + std::to_string(index)); }
    std::vector<std::string> calls;
};

using SheetHudLayoutTest = ShownScreenTest;

TEST_F(SheetHudLayoutTest, SheetIndicesRunDestructiveOthersThenCancel)
{
    // One sheet configuration: the titles passed in, the order buttonTitles should list, and the
    // expected cancel and destructive indices (-1 when there is no destructive button).
    struct Case {
        std::string destructive;
        std::vector<std::string> others;
        std::vector<std::string> expected;
        int cancel;
        int destructiveIndex;
    };
    // With an empty destructive title only the others and cancel appear, so cancel lands at 2.
    // With a destructive title, that title comes first at 0, then the single other, then cancel at
    // 2.
    const Case cases[] = {
        { "", { "拍照", "从相册中选取" }, { "拍照", "从相册中选取", "取消" }, 2, -1 },
        { "拍照", { "照片" }, { "拍照", "照片", "取消" }, 2, 0 },
    };
    for (const auto& k : cases) {
        // Empty message title and no delegate.
        auto sheet = ui::make<ui::ActionSheet>("", nullptr, "取消", k.destructive, k.others);
        EXPECT_EQ(sheet->buttonTitles(), k.expected);
        EXPECT_EQ(sheet->cancelButtonIndex(), k.cancel);
        EXPECT_EQ(sheet->destructiveButtonIndex(), k.destructiveIndex);
    }
}

TEST_F(SheetHudLayoutTest, ATappedSheetButtonReportsItsIndexAndCloses)
{
    auto delegate = std::make_shared<SheetRecorder>();
    auto sheet = ui::make<ui::ActionSheet>("请选择节数", delegate, "取消", "", std::vector<std::string> { "1", "2", "3", "4" });
    sheet->showInView(root->view().get());
    ASSERT_EQ(ui::ActionSheet::visible(), sheet);
    // Lays out the sheet so its buttons have frames before one is found and tapped.
    window->layoutIfNeeded();
    ui::View* three = nullptr;
    // Finds the button by its shown text. If titles repeated, the last match would win.
    for (auto& sub : sheet->subviews())
        if (sub->displayText() == "3")
            three = sub.get();
    ASSERT_NE(three, nullptr);
    advance(ui::ButtonDialog::kAppearHoldSeconds); // read before a row is picked
    // Converts the button's bounds to window coordinates (nullptr target) and taps their centre.
    window->tap(three->convertRectToView(three->bounds(), nullptr).center());
    // "3" is the third of the other buttons, and there is no destructive button, so its index is
    // 2.
    EXPECT_THAT(delegate->calls, ElementsAre("clicked 2", "didDismiss 2"));
    EXPECT_EQ(ui::ActionSheet::visible(), nullptr);
    // Dismissal also takes the sheet out of the window.
    EXPECT_EQ(sheet->window(), nullptr);
}

TEST_F(SheetHudLayoutTest, HudKeepsItsMinimumSizeAndLabel)
{
    auto hud = ui::ProgressHUD::showHUDAddedTo(*root->view(), true);
    hud->setLabelText("请稍后...");
    hud->setMinSize({ 115, 115 });
    EXPECT_TRUE(hud->isShowing());
    EXPECT_EQ(hud->displayText(), "请稍后...");
    // The box grows to at least the minimum size that was set.
    EXPECT_GE(hud->boxRect().width(), 115);
    EXPECT_GE(hud->boxRect().height(), 115);
    EXPECT_EQ(hud->frame(), root->view()->bounds());

    // Text mode plus a cleared minimum lets the box shrink to fit the label.
    hud->setMode(ui::ProgressHUDMode::Text);
    hud->setMinSize({});
    hud->setLabelText("ok");
    EXPECT_LT(hud->boxRect().height(), 115) << "a text-only box has no spinner";
}

TEST_F(SheetHudLayoutTest, HudHidesAfterItsDelayOnTheClock)
{
    // Held weakly so the test can see when the HUD's other owners let it go; the strong pointer
    // dies with the block.
    std::weak_ptr<ui::ProgressHUD> weak;
    {
        auto hud = ui::ProgressHUD::showHUDAddedTo(*root->view(), true);
        // Hides after a two-second delay.
        hud->hide(true, 2.0);
        weak = hud;
    }
    // Before the delay ends, something other than this test still holds the HUD, and it is still
    // showing.
    advance(1.9);
    ASSERT_FALSE(weak.expired());
    EXPECT_TRUE(weak.lock()->isShowing());
    // At 2.1 s the delay has passed.
    advance(0.2);
    EXPECT_TRUE(weak.expired()) << "removed from its view and released";
}

TEST_F(SheetHudLayoutTest, HideHudForViewTakesTheTopmostAway)
{
    // Gives false when there is no HUD on the view.
    EXPECT_FALSE(ui::ProgressHUD::hideHUDForView(*root->view(), true));
    ui::ProgressHUD::showHUDAddedTo(*root->view(), true);
    EXPECT_TRUE(ui::ProgressHUD::hideHUDForView(*root->view(), true));
    // Even an animated hide makes lookup find nothing at once.
    EXPECT_EQ(ui::ProgressHUD::HUDForView(*root->view()), nullptr);
}

TEST_F(SheetHudLayoutTest, LayoutsAreBuiltByName)
{
    // A builder that takes no owner.
    ui::LayoutRegistry::registerLayout("TestNoticeCell", [] {
        auto v = ui::make<ui::View>(ui::Rect { 0, 0, 320, 60 });
        v->setTag(7);
        return v;
    });
    ui::ViewController* seenOwner = nullptr;
    // A builder can also take the owner passed to loadLayout.
    ui::LayoutRegistry::registerLayout("TestScreen", [&](ui::ViewController* owner) {
        seenOwner = owner;
        return ui::make<ui::View>();
    });
    auto cell = ui::LayoutRegistry::loadLayout("TestNoticeCell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->tag(), 7);
    // Two loads give different views, so the registry keeps builders rather than built views.
    EXPECT_NE(ui::LayoutRegistry::loadLayout("TestNoticeCell"), cell) << "each load builds afresh";
    ui::LayoutRegistry::loadLayout("TestScreen", root.get());
    EXPECT_EQ(seenOwner, root.get());
    // An unknown name gives nullptr.
    EXPECT_EQ(ui::LayoutRegistry::loadLayout("NoSuchLayout"), nullptr);
    // Registering an empty Builder removes the name (hasLayout is false afterwards), so these
    // layouts don't linger after the test.
    ui::LayoutRegistry::registerLayout("TestNoticeCell", ui::LayoutRegistry::Builder {});
    ui::LayoutRegistry::registerLayout("TestScreen", ui::LayoutRegistry::Builder {});
    EXPECT_FALSE(ui::LayoutRegistry::hasLayout("TestScreen"));
}

} // namespace

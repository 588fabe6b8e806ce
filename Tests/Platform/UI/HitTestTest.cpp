/*
 * Tests which view root->hitTest returns for a point in a 320 by 568 root. Hidden, nearly
 * transparent and non-interactive views are skipped. Among overlapping siblings, the one added or
 * brought to front last wins. A scale transform about the centre changes the area a view covers.
 * Image views let the point through, and an enabled button takes it. When no subview takes the
 * point, the root itself is returned.
 */
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Views/View.h"
#include "Tests/Support/PlatformTest.h"

namespace {

using namespace ui;

class HitTestTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
};

TEST_F(HitTestTest, SkipsViewsThatCannotTakeTheTap)
{
    struct Case {
        const char* name;
        std::function<void(View&)> change;
        bool hitsChild;
    };
    const Case cases[] = {
        { "visible", [](View&) {}, true },
        { "hidden", [](View& v) { v.setHidden(true); }, false },
        { "alpha 0.01", [](View& v) { v.setAlpha(0.01); }, false },
        { "alpha 0.02", [](View& v) { v.setAlpha(0.02); }, true },
        { "no interaction", [](View& v) { v.setUserInteractionEnabled(false); }, false },
    };
    // Each case adds a fresh child at 10..110, so the point 50, 50 lies inside it.
    for (const auto& c : cases) {
        auto child = make<View>(Rect { 10, 10, 100, 100 });
        root->addSubview(child);
        c.change(*child);
        View* hit = root->hitTest({ 50, 50 });
        EXPECT_EQ(hit == child.get(), c.hitsChild) << c.name;
        if (!c.hitsChild) {
            EXPECT_EQ(hit, root.get()) << c.name;
        }
        // Removing the child leaves only the root for the next case.
        child->removeFromSuperview();
    }
}

TEST_F(HitTestTest, HiddenParentHidesItsChildren)
{
    auto parent = make<View>(Rect { 0, 0, 200, 200 });
    auto child = make<View>(Rect { 0, 0, 50, 50 });
    parent->addSubview(child);
    root->addSubview(parent);
    parent->setHidden(true);
    EXPECT_EQ(root->hitTest({ 10, 10 }), root.get());
}

TEST_F(HitTestTest, TopmostOfOverlappingSiblingsWins)
{
    auto below = make<View>(Rect { 0, 0, 100, 100 });
    auto above = make<View>(Rect { 50, 50, 100, 100 });
    root->addSubview(below);
    root->addSubview(above);
    EXPECT_EQ(root->hitTest({ 75, 75 }), above.get());
    EXPECT_EQ(root->hitTest({ 25, 25 }), below.get());
    // Bringing a view to front makes it topmost for the overlap.
    root->bringSubviewToFront(below.get());
    EXPECT_EQ(root->hitTest({ 75, 75 }), below.get());
}

TEST_F(HitTestTest, FollowsTheScaleTransform)
{
    auto view = make<View>(Rect { 100, 100, 100, 100 }); // centre 150,150
    root->addSubview(view);
    view->setTransform(Transform::scale(0.5)); // now covers 125..175
    EXPECT_EQ(root->hitTest({ 110, 110 }), root.get());
    EXPECT_EQ(root->hitTest({ 130, 130 }), view.get());
    auto inner = make<View>(Rect { 0, 0, 20, 20 }); // in view's bounds: 125..135 on screen
    view->addSubview(inner);
    EXPECT_EQ(root->hitTest({ 130, 130 }), inner.get());
    // 140 lies outside inner's 125..135 on screen but still inside the scaled view.
    EXPECT_EQ(root->hitTest({ 140, 140 }), view.get());
}

TEST_F(HitTestTest, LabelsAndImagesLetTheTapThroughButAButtonTakesIt)
{
    auto image = make<ImageView>(Rect { 0, 0, 100, 100 });
    root->addSubview(image);
    // An image view lets the point through by default, so the root gets it.
    EXPECT_EQ(root->hitTest({ 50, 50 }), root.get());
    auto button = make<Button>(Rect { 0, 0, 100, 100 });
    button->setTitle("OK");
    root->addSubview(button);
    EXPECT_EQ(root->hitTest({ 50, 50 }), button.get());
    button->setEnabled(false);
    // A disabled button stops taking the point, and the image view below still lets it through.
    EXPECT_EQ(root->hitTest({ 50, 50 }), root.get());
}

} // namespace

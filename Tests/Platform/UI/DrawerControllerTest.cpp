/*
 * Tests a drawer controller with a navigation controller in the centre and a menu controller as
 * the right drawer, at most 280 points wide. Both child controllers write their lifecycle calls to
 * a shared Log. SetUp clears the log after showing the drawer, so tests see only their own calls.
 * The drawer is driven either by direct toggle, open and close calls, or by touches on the window
 * sent by drag(). advance() moves the clock past the transition duration so animated changes
 * finish. Gesture masks decide which pans open the drawer and which taps or pans close it.
 */
#include "Platform/UI/Controllers/DrawerController.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

using namespace uitest;
using ::testing::ElementsAre;

namespace {

class DrawerControllerTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        log = std::make_shared<Log>();
        home = std::make_shared<RecordingController>("Home", log);
        menu = std::make_shared<RecordingController>("Menu", log);
        centre = std::make_shared<ui::NavigationController>(home);
        drawer = std::make_shared<ui::DrawerController>(centre, menu);
        drawer->setMaximumRightDrawerWidth(280);
        show(drawer);
        log->clear();
    }

    // A finger drag on the window, from one point to another.
    void drag(ui::Point from, ui::Point to)
    {
        window->sendTouch(ui::Touch::Phase::Began, from);
        // Five evenly spaced Moved touches: a drag from x 250 to 50 moves 40 points each step.
        for (int i = 1; i <= 5; ++i)
            window->sendTouch(ui::Touch::Phase::Moved,
                              { from.x + (to.x - from.x) * i / 5, from.y + (to.y - from.y) * i / 5 });
        window->sendTouch(ui::Touch::Phase::Ended, to);
    }

    std::shared_ptr<Log> log;
    std::shared_ptr<RecordingController> home, menu;
    std::shared_ptr<ui::NavigationController> centre;
    std::shared_ptr<ui::DrawerController> drawer;
};

TEST_F(DrawerControllerTest, ToggleOpensAndClosesTheRightDrawer)
{
    bool opened = false;
    drawer->toggleDrawerSide(ui::DrawerSide::Right, true, [&](bool finished) { opened = finished; });
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::Right);
    // The centre view shifts left by the full 280 in window coordinates at once, while the
    // completion waits for the clock.
    EXPECT_EQ(centre->view()->convertRectToView(centre->view()->bounds(), nullptr).x(), -280);
    EXPECT_FALSE(opened);
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_TRUE(opened);
    // The menu loads and appears only when the drawer first opens.
    EXPECT_THAT(*log, ElementsAre("Menu.viewDidLoad", "Menu.viewWillAppear(animated)", "Menu.viewDidAppear"));
    EXPECT_EQ(menu->view()->frame().width(), 280);
    EXPECT_EQ(window->controllerStack().back(), menu);

    // Closing without animation reaches None and offset 0 at once.
    drawer->toggleDrawerSide(ui::DrawerSide::Right, false);
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::None);
    EXPECT_EQ(drawer->centerOffset(), 0);
    EXPECT_EQ(log->back(), "Menu.viewDidDisappear");
}

TEST_F(DrawerControllerTest, ThereIsNoLeftDrawer)
{
    bool finished = true;
    // There is no left drawer, so the completion reports false and nothing opens.
    drawer->toggleDrawerSide(ui::DrawerSide::Left, false, [&](bool f) { finished = f; });
    EXPECT_FALSE(finished);
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::None);
}

TEST_F(DrawerControllerTest, APanOpensOnlyWhereTheMaskAllows)
{
    struct Case {
        unsigned mask;
        ui::Point from;
        bool opens;
    };
    const ui::Point onContent { 250, 300 };
    const ui::Point onBar { 250, 40 };
    const ui::Point onEdge { 315, 300 };
    const Case cases[] = {
        { ui::OpenDrawerGesture::None, onContent, false },
        { ui::OpenDrawerGesture::None, onBar, false },
        { ui::OpenDrawerGesture::All, onContent, true },
        { ui::OpenDrawerGesture::PanningNavigationBar, onContent, false },
        { ui::OpenDrawerGesture::PanningNavigationBar, onBar, true },
        { ui::OpenDrawerGesture::BezelPanningCenterView, onContent, false },
        { ui::OpenDrawerGesture::BezelPanningCenterView, onEdge, true },
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << k.mask << " from " << k.from.x << "," << k.from.y);
        // Each case starts closed, with no animation pending.
        drawer->closeDrawer(false);
        drawer->setOpenDrawerGestureModeMask(k.mask);
        // A 200-point leftward drag, longer than the 100 points that AShortPanSnapsBack shows are
        // not enough.
        drag(k.from, { k.from.x - 200, k.from.y });
        advance(ui::ViewController::kTransitionDuration);
        EXPECT_EQ(drawer->openSide() == ui::DrawerSide::Right, k.opens);
    }
}

TEST_F(DrawerControllerTest, AShortPanSnapsBack)
{
    drawer->setOpenDrawerGestureModeMask(ui::OpenDrawerGesture::All);
    // A 100-point pan is not enough to open, and the centre returns to offset 0.
    drag({ 250, 300 }, { 150, 300 });
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::None);
    EXPECT_EQ(drawer->centerOffset(), 0);
}

TEST_F(DrawerControllerTest, TapsAndPansCloseOnlyWhereTheMaskAllows)
{
    const ui::Point onCentre { 20, 300 }; // the centre's visible strip while open
    drawer->openDrawerSide(ui::DrawerSide::Right, false);

    drawer->setCloseDrawerGestureModeMask(ui::CloseDrawerGesture::None);
    // With mask None, neither a tap nor a drag on the centre closes the drawer.
    window->tap(onCentre);
    drag(onCentre, { 200, 300 });
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::Right);

    drawer->setCloseDrawerGestureModeMask(ui::CloseDrawerGesture::TapCenterView);
    window->tap(onCentre);
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::None);

    drawer->openDrawerSide(ui::DrawerSide::Right, false);
    drawer->setCloseDrawerGestureModeMask(ui::CloseDrawerGesture::PanningDrawerView);
    drag(onCentre, { 250, 300 });
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::Right) << "a pan on the centre is not a pan on the drawer";
    // A rightward drag that starts on the drawer closes it once the animation has run.
    drag({ 100, 300 }, { 300, 300 });
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(drawer->openSide(), ui::DrawerSide::None);
}

TEST_F(DrawerControllerTest, WhileOpenTheCentreTakesNoTapsOfItsOwn)
{
    auto button = ui::make<ui::View>(ui::Rect { 0, 200, 60, 60 });
    home->view()->addSubview(button);
    drawer->openDrawerSide(ui::DrawerSide::Right, false);
    // While the drawer is open, a point on the centre's visible strip does not reach the centre's
    // button.
    auto hit = window->hitTest({ 20, 230 });
    EXPECT_NE(hit, button.get());
    drawer->closeDrawer(false);
    // After closing, x 30 lies within the 60-wide button again.
    EXPECT_EQ(window->hitTest({ 30, 230 }), button.get());
}

} // namespace

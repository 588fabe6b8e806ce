/*
 * Tests modal presentation and child controllers on top of a navigation controller that shows A in
 * the test window. Each RecordingController writes its lifecycle callbacks into a shared Log as
 * "Name.callback", so tests can compare call orders with ElementsAre. Animated transitions finish
 * only when the test clock is advanced by kTransitionDuration, which makes the half-way state
 * observable. The tests check which controller presents, which views belong to the window,
 * dismissal in mid-slide, overlays, and how appearance callbacks reach children.
 */
#include "Platform/UI/Controllers/NavigationController.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

using namespace uitest;
using ::testing::ElementsAre;

namespace {

class PresentationTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        log = std::make_shared<Log>();
        a = std::make_shared<RecordingController>("A", log);
        m = std::make_shared<RecordingController>("M", log);
        navigation = std::make_shared<ui::NavigationController>(a);
        show(navigation);
        // Clearing here drops A's own appearance from show, so each test's log starts empty.
        log->clear();
    }
    std::shared_ptr<Log> log;
    std::shared_ptr<RecordingController> a, m;
    std::shared_ptr<ui::NavigationController> navigation;
};

TEST_F(PresentationTest, PresentCoversTheWindowAndCompletesAfterTheAnimation)
{
    bool presented = false;
    a->presentViewController(m, true, [&] { presented = true; });
    // M loads and will-appear comes before A's will-disappear. Both did-callbacks and the
    // completion wait for the animation to end.
    EXPECT_THAT(*log, ElementsAre("M.viewDidLoad", "M.viewWillAppear(animated)", "A.viewWillDisappear"));
    EXPECT_FALSE(presented);
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_TRUE(presented);
    EXPECT_THAT(*log, ElementsAre("M.viewDidLoad", "M.viewWillAppear(animated)", "A.viewWillDisappear",
                                  "M.viewDidAppear", "A.viewDidDisappear"));
    // A asked, but the navigation controller is the one recorded as presenter.
    EXPECT_EQ(navigation->presentedViewController(), m) << "the root-most controller presents";
    EXPECT_EQ(m->presentingViewController(), navigation);
    EXPECT_EQ(m->view()->frame(), window->bounds());
    // Once M covers the window, the covered navigation view is out of it.
    EXPECT_EQ(navigation->view()->window(), nullptr);
}

TEST_F(PresentationTest, DismissFromThePresentedScreenRestoresThePresenter)
{
    a->presentViewController(m, false);
    log->clear();
    bool dismissed = false;
    // A dismissal without animation runs its completion before returning.
    m->dismissViewController(false, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_THAT(*log, ElementsAre("M.viewWillDisappear", "A.viewWillAppear", "M.viewDidDisappear", "A.viewDidAppear"));
    EXPECT_EQ(navigation->presentedViewController(), nullptr);
    EXPECT_EQ(m->presentingViewController(), nullptr);
    EXPECT_EQ(navigation->view()->window(), window.get());
    EXPECT_EQ(m->view()->window(), nullptr);
}

TEST_F(PresentationTest, AnimatedDismissCompletesOnTheClock)
{
    a->presentViewController(m, false);
    bool dismissed = false;
    navigation->dismissViewController(true, [&] { dismissed = true; });
    EXPECT_FALSE(dismissed);
    // During the animated dismissal, M's view stays in the window until the clock reaches the end.
    EXPECT_TRUE(m->view()->window()) << "still on screen while it slides away";
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_TRUE(dismissed);
    EXPECT_FALSE(m->view()->window());
}

TEST_F(PresentationTest, ADismissalWhileThePresentationSlidesInGivesTheWindowBackItsScreen)
{
    // A picker cancelled as it slides in, animated or not, from a presented
    // screen too: the covered screen is back and takes touches afterwards.
    for (const bool animatedDismissal : { true, false }) {
        bool presented = false, dismissed = false;
        a->presentViewController(m, true, [&] { presented = true; });
        advance(ui::ViewController::kTransitionDuration / 2);
        m->dismissViewController(animatedDismissal, [&] { dismissed = true; });
        advance(ui::ViewController::kTransitionDuration);
        advance(ui::ViewController::kTransitionDuration);
        EXPECT_TRUE(presented) << animatedDismissal;
        EXPECT_TRUE(dismissed) << animatedDismissal;
        EXPECT_EQ(navigation->view()->window(), window.get()) << animatedDismissal;
        EXPECT_EQ(m->view()->window(), nullptr) << animatedDismissal;
        EXPECT_EQ(navigation->presentedViewController(), nullptr) << animatedDismissal;
        // The hit test at the window's centre lands on A's view, so A takes touches again.
        EXPECT_EQ(window->hitTest(window->bounds().center()), a->view().get()) << animatedDismissal;
    }
    // A presentation made after a quick dismissal runs its own full slide.
    a->presentViewController(m, true);
    advance(ui::ViewController::kTransitionDuration / 2);
    m->dismissViewController(false);
    a->presentViewController(m, true);
    // Half a duration plus 0.01 s is past the point where the first slide would have ended. The
    // navigation view still being in the window shows the first slide's end did not cut the second
    // one short.
    advance(ui::ViewController::kTransitionDuration / 2 + 0.01);
    EXPECT_EQ(navigation->view()->window(), window.get()) << "the first slide's end does not end the second";
    advance(ui::ViewController::kTransitionDuration / 2);
    // At the full duration of the second slide, M has replaced the navigation view.
    EXPECT_EQ(navigation->view()->window(), nullptr);
    EXPECT_EQ(m->view()->window(), window.get());
}

TEST_F(PresentationTest, PresentedScreensStayBelowOverlays)
{
    auto cover = ui::make<ui::View>(window->bounds());
    window->addOverlay(cover);
    a->presentViewController(m, false);
    // The overlay stays the window's last subview, above M, while M tops the controller stack.
    EXPECT_EQ(window->subviews().back(), cover);
    EXPECT_EQ(window->controllerStack().back(), m);
}

TEST_F(PresentationTest, ChildControllersShowOverTheirParentAppearingAndLeaveAgain)
{
    auto popup = std::make_shared<RecordingController>("P", log);
    // The log at the end shows that willMoveToParent is logged here, and that P's appearance
    // follows once its view is in the window.
    navigation->addChildViewController(popup);
    navigation->view()->addSubview(popup->view());
    popup->didMoveToParentViewController(navigation.get());
    EXPECT_EQ(popup->parentViewController(), navigation);
    EXPECT_EQ(popup->navigationController(), navigation);
    EXPECT_EQ(window->controllerStack().back(), popup);

    // Removal runs willMove(null), then removes the view, then calls
    // removeFromParentViewController. The log shows the disappearance between the two parent
    // calls.
    popup->willMoveToParentViewController(nullptr);
    popup->view()->removeFromSuperview();
    popup->removeFromParentViewController();
    EXPECT_EQ(popup->parentViewController(), nullptr);
    EXPECT_THAT(navigation->childViewControllers(), ElementsAre(a));
    EXPECT_THAT(*log, ElementsAre("P.willMoveToParent", "P.viewDidLoad", "P.viewWillAppear", "P.viewDidAppear",
                                  "P.didMoveToParent", "P.willMoveToParent(null)", "P.viewWillDisappear",
                                  "P.viewDidDisappear", "P.didMoveToParent(null)"));
}

TEST_F(PresentationTest, ChildrenOnTheParentsViewAppearAndDisappearWithIt)
{
    auto popup = std::make_shared<RecordingController>("P", log);
    auto other = std::make_shared<ui::NavigationController>(std::make_shared<ui::ViewController>());
    other->addChildViewController(popup);
    other->view()->addSubview(popup->view());
    log->clear();
    // Switching the root to `other` and back makes P appear with `other` and leave before A
    // appears again.
    window->setRootViewController(other);
    window->setRootViewController(navigation);
    EXPECT_THAT(*log, ElementsAre("A.viewWillDisappear", "A.viewDidDisappear", "P.viewWillAppear", "P.viewDidAppear",
                                  "P.viewWillDisappear", "P.viewDidDisappear", "A.viewWillAppear", "A.viewDidAppear"));
}

TEST_F(PresentationTest, AChildOverAParentOffScreenWaitsForTheParent)
{
    auto parent = std::make_shared<RecordingController>("Q", log);
    auto popup = std::make_shared<RecordingController>("P", log);
    parent->addChildViewController(popup);
    parent->view()->addSubview(popup->view());
    log->clear();
    // Presenting Q brings its child P in: the will-appear and did-appear calls nest inside Q's, on
    // both sides of A's.
    a->presentViewController(parent, false);
    EXPECT_THAT(*log, ElementsAre("Q.viewWillAppear", "P.viewWillAppear", "A.viewWillDisappear", "Q.viewDidAppear",
                                  "P.viewDidAppear", "A.viewDidDisappear"));
    log->clear();
    // Taking P's view off the on-screen Q and putting it back gives P a full disappear, then
    // appear.
    popup->view()->removeFromSuperview();
    parent->view()->addSubview(popup->view());
    EXPECT_THAT(*log, ElementsAre("P.viewWillDisappear", "P.viewDidDisappear", "P.viewWillAppear", "P.viewDidAppear"));
}

} // namespace

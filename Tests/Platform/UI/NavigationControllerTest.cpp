/*
 * Drives a NavigationController whose child screens are RecordingControllers that append
 * "Name.event" entries to one shared Log, so each test compares the exact order of containment and
 * appearance callbacks. Animated pushes and pops finish only when advance() moves the test clock
 * by kTransitionDuration, which lets a test read the log halfway through. Further tests check the
 * navigation bar's back button, title view, left item and appearance defaults, where content sits
 * relative to the bar, and that the container view outlives the controller.
 */
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controls/SegmentedControl.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

using namespace uitest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Each test starts with a as the shown root of navigation and an empty log; b and c are pushed by
// the tests themselves.
class NavigationControllerTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        log = std::make_shared<Log>();
        a = std::make_shared<RecordingController>("A", log);
        b = std::make_shared<RecordingController>("B", log);
        c = std::make_shared<RecordingController>("C", log);
        navigation = std::make_shared<ui::NavigationController>(a);
        show(navigation);
        // Showing the root logs a's own callbacks; clearing here leaves only what the test causes.
        log->clear();
    }

    std::shared_ptr<Log> log;
    std::shared_ptr<RecordingController> a, b, c;
    std::shared_ptr<ui::NavigationController> navigation;
};

// Uses its own log and window because the fixture's root is already shown; containment callbacks
// come before loading and appearance.
TEST_F(NavigationControllerTest, RootAppearsWhenTheWindowShows)
{
    auto freshLog = std::make_shared<Log>();
    auto root = std::make_shared<RecordingController>("R", freshLog);
    auto nav = std::make_shared<ui::NavigationController>(root);
    auto w = ui::make<ui::Window>();
    w->setRootViewController(nav);
    w->makeKeyAndVisible();
    EXPECT_THAT(*freshLog, ElementsAre("R.willMoveToParent", "R.didMoveToParent", "R.viewDidLoad", "R.viewWillAppear",
                                       "R.viewDidAppear"));
}

TEST_F(NavigationControllerTest, PushWithoutAnimationRunsTheWholeOrderAtOnce)
{
    navigation->pushViewController(b, false);
    // Unanimated, the incoming screen is contained and loaded first, the two appearance pairs
    // interleave, and didMoveToParent comes last.
    EXPECT_THAT(*log, ElementsAre("B.willMoveToParent", "B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                                  "A.viewDidDisappear", "B.viewDidAppear", "B.didMoveToParent"));
    EXPECT_EQ(navigation->topViewController(), b);
    EXPECT_EQ(b->navigationController(), navigation);
    EXPECT_FALSE(a->view()->window()) << "the covered screen leaves the window";
    EXPECT_TRUE(b->view()->window());
}

TEST_F(NavigationControllerTest, AnimatedPushEndsAfterTheTransitionOnTheClock)
{
    navigation->pushViewController(b, true);
    // Animated, only the callbacks up to the incoming screen's viewWillAppear run at once.
    EXPECT_THAT(*log, ElementsAre("B.willMoveToParent", "B.viewDidLoad", "A.viewWillDisappear",
                                  "B.viewWillAppear(animated)"));
    log->clear();
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_THAT(*log, ElementsAre("A.viewDidDisappear", "B.viewDidAppear", "B.didMoveToParent"));
}

TEST_F(NavigationControllerTest, PopReversesThePushOrder)
{
    // Each variant starts from a fresh unanimated push of b, so the log holds only the pop's
    // callbacks.
    for (bool animated : { false, true }) {
        SCOPED_TRACE(animated ? "animated" : "not animated");
        navigation->pushViewController(b, false);
        log->clear();
        auto popped = navigation->popViewController(animated);
        EXPECT_EQ(popped, b);
        EXPECT_EQ(navigation->viewControllers().size(), 1u) << "the stack changes at once";
        if (animated)
            advance(ui::ViewController::kTransitionDuration);
        // The reverse of a push: removal is announced first and completed last, with the
        // appearance pairs in between.
        EXPECT_THAT(*log, ElementsAre("B.willMoveToParent(null)", "B.viewWillDisappear",
                                      animated ? "A.viewWillAppear(animated)" : "A.viewWillAppear",
                                      "B.viewDidDisappear", "A.viewDidAppear", "B.didMoveToParent(null)"));
        EXPECT_FALSE(b->parentViewController());
        EXPECT_TRUE(a->view()->window());
        EXPECT_FALSE(b->view()->window());
    }
}

TEST_F(NavigationControllerTest, PopToRootSkipsTheAppearanceOfScreensInBetween)
{
    navigation->pushViewController(b, false);
    navigation->pushViewController(c, false);
    log->clear();
    // Returns the popped screens bottom first; only C, the visible one, gets appearance callbacks,
    // while B gets containment callbacks only.
    auto popped = navigation->popToRootViewController(false);
    EXPECT_EQ(popped, (std::vector<std::shared_ptr<ui::ViewController>> { b, c }));
    EXPECT_THAT(*log, ElementsAre("B.willMoveToParent(null)", "C.willMoveToParent(null)", "C.viewWillDisappear",
                                  "A.viewWillAppear", "C.viewDidDisappear", "A.viewDidAppear",
                                  "B.didMoveToParent(null)", "C.didMoveToParent(null)"));
}

TEST_F(NavigationControllerTest, NothingPopsBelowTheRoot)
{
    // With only the root on the stack, both pops return nothing and no callback runs.
    EXPECT_EQ(navigation->popViewController(false), nullptr);
    EXPECT_THAT(navigation->popToRootViewController(false), IsEmpty());
    EXPECT_THAT(*log, IsEmpty());
}

TEST_F(NavigationControllerTest, ANewTransitionFinishesTheRunningOneFirst)
{
    // The second push completes the first transition before it starts, so one advance finishes
    // both and B's whole push is logged before C's.
    navigation->pushViewController(b, true);
    navigation->pushViewController(c, true);
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_THAT(*log, ElementsAre("B.willMoveToParent", "B.viewDidLoad", "A.viewWillDisappear",
                                  "B.viewWillAppear(animated)", "A.viewDidDisappear", "B.viewDidAppear",
                                  "B.didMoveToParent", "C.willMoveToParent", "C.viewDidLoad", "B.viewWillDisappear",
                                  "C.viewWillAppear(animated)", "B.viewDidDisappear", "C.viewDidAppear",
                                  "C.didMoveToParent"));
}

TEST_F(NavigationControllerTest, PushCompletionRunsAfterTheAnimation)
{
    bool done = false;
    // The completion waits until the transition ends on the clock.
    navigation->pushViewController(b, true, [&] { done = true; });
    EXPECT_FALSE(done);
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_TRUE(done);
}

TEST_F(NavigationControllerTest, ContentGoesUnderATranslucentBarOrBelowAnOpaqueOne)
{
    struct Case {
        bool translucent;
        bool barHidden;
        ui::RectEdge edges;
        double expectedY;
    };
    // A translucent bar with all edges extended puts content at the top, under the bar; no
    // extended edges or an opaque bar start it at 64; a hidden bar leaves it at 0. The bottom
    // stays at 568 in every case.
    const Case cases[] = {
        { true, false, ui::RectEdge::All, 0 },
        { true, false, ui::RectEdge::None, 64 },
        { false, false, ui::RectEdge::All, 64 },
        { false, true, ui::RectEdge::None, 0 },
    };
    for (const auto& k : cases) {
        navigation->navigationBar().setTranslucent(k.translucent);
        navigation->setNavigationBarHidden(k.barHidden);
        auto screen = std::make_shared<ui::ViewController>();
        screen->setEdgesForExtendedLayout(k.edges);
        navigation->pushViewController(screen, false);
        EXPECT_EQ(screen->view()->frame().y(), k.expectedY);
        EXPECT_EQ(screen->view()->frame().maxY(), 568);
        EXPECT_EQ(navigation->navigationBar().isHidden(), k.barHidden);
        // Popping after each case returns to the root, so the cases do not pile up on the stack.
        navigation->popViewController(false);
    }
}

TEST_F(NavigationControllerTest, BarShowsTheTopItemAndABackButtonThatPops)
{
    a->setTitle("首页");
    b->setTitle("详情");
    navigation->pushViewController(b, false);
    auto& bar = navigation->navigationBar();
    EXPECT_EQ(bar.displayText(), "详情");
    ASSERT_FALSE(bar.subviews().empty());
    // The back button is expected as the bar's first subview and shows the previous screen's
    // title.
    auto* back = dynamic_cast<ui::BarItemView*>(bar.subviews().front().get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->displayText(), "首页");
    // Converted with a null target view to the coordinates passed to window->tap.
    const ui::Rect f = back->convertRectToView(back->bounds(), nullptr);
    window->tap(f.center());
    EXPECT_EQ(navigation->topViewController(), a);
    EXPECT_TRUE(b->view()->window()) << "the pop is animated";
    // The stack changed at the tap, but b's view stays until the pop's transition ends on the
    // clock.
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_FALSE(b->view()->window());
}

TEST_F(NavigationControllerTest, ASegmentedTitleViewTakesTheTapOnTheSegmentUnderTheFinger)
{
    struct Changes {
        std::vector<int> selected;
        void changed(ui::SegmentedControl& control) { selected.push_back(control.selectedSegmentIndex()); }
    };
    auto changes = std::make_shared<Changes>();
    auto segments = ui::make<ui::SegmentedControl>(std::vector<std::string> { "精选", "分类", "排行" });
    segments->setFrame({ 0, 0, 180, 30 });
    segments->setSelectedSegmentIndex(0);
    segments->addTarget(changes, &Changes::changed, ui::ControlEvents::ValueChanged);
    b->navigationItem().setTitleView(segments);
    navigation->pushViewController(b, false);
    window->layoutIfNeeded();
    // Taps each segment's centre in turn; hitTest must reach the control itself rather than the
    // bar behind it, and the repeated tap on segment 1 adds no entry.
    for (int segment : { 2, 1, 1, 0 }) {
        const ui::Point finger = segments->convertPointToView(segments->rectForSegment(segment).center(), nullptr);
        EXPECT_EQ(window->hitTest(finger), segments.get()) << segment;
        window->tap(finger);
        EXPECT_EQ(segments->selectedSegmentIndex(), segment);
    }
    EXPECT_EQ(changes->selected, (std::vector<int> { 2, 1, 0 })) << "the selected segment again sends nothing";
}

TEST_F(NavigationControllerTest, CustomLeftItemReplacesTheBackButtonUnlessHidden)
{
    auto custom = ui::make<ui::View>(ui::Rect { 0, 0, 20, 20 });
    // A left item replaces the back button as the bar's only subview, laid out 16 points from the
    // left edge.
    b->navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(custom));
    navigation->pushViewController(b, false);
    auto& bar = navigation->navigationBar();
    ASSERT_EQ(bar.subviews().size(), 1u);
    EXPECT_EQ(bar.subviews().front(), custom);
    bar.layoutIfNeeded();
    EXPECT_EQ(custom->frame().x(), 16);

    // Hiding the back button when there is no left item leaves the bar with no subviews.
    c->navigationItem().setHidesBackButton(true);
    navigation->pushViewController(c, false);
    EXPECT_TRUE(bar.subviews().empty());
}

TEST_F(NavigationControllerTest, AppearanceAppliesToBarsWithoutTheirOwnLook)
{
    // The appearance is shared by every bar, so it is saved first and restored at the end for the
    // tests after this one.
    auto saved = ui::NavigationBar::appearance();
    ui::NavigationBar::appearance().barTintColor = ui::Color::rgb255(0x1e, 0x88, 0xba);
    ui::NavigationBar::appearance().titleTextAttributes.color = ui::Color::white();
    auto& bar = navigation->navigationBar();
    EXPECT_EQ(bar.effectiveBarTintColor(), ui::Color::rgb255(0x1e, 0x88, 0xba));
    EXPECT_EQ(*bar.effectiveTitleTextAttributes().color, ui::Color::white());
    EXPECT_EQ(bar.effectiveTitleTextAttributes().font->pointSize, 17) << "unset entries keep the default";
    // A value set on the bar itself wins over the appearance.
    bar.setBarTintColor(ui::Color::red());
    EXPECT_EQ(bar.effectiveBarTintColor(), ui::Color::red());
    ui::NavigationBar::appearance() = saved;
}

} // namespace

// A window or a running transition can hold the container view longer than
// the controller: laying it out then must not reach the controller.
TEST_F(NavigationControllerTest, ItsViewOutlivesTheControllerSafely)
{
    // Releases the test's reference to the controller while keeping its view, then lays the view
    // out on its own.
    auto root = std::make_shared<RecordingController>("R", log);
    auto nav = std::make_shared<ui::NavigationController>(root);
    std::shared_ptr<ui::View> container = nav->view();
    nav.reset();
    container->setFrame({ 0, 0, 200, 300 });
    container->layoutIfNeeded();
    EXPECT_EQ(container->frame().width(), 200);
}

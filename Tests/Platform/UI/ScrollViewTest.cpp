/*
 * Drives a paged horizontal scroll view with synthetic touches and checks where it settles, which
 * delegate callbacks fire and in what order, and the run loop's tracking state during a drag.
 * Every test starts from the fixture state: a 320-wide scroll view inside a root view, three pages
 * of content (960 wide), paging on, the offset on the middle page (320) and an empty log.
 * ScrollLog turns the callbacks into a short string, so a whole sequence can be compared at once.
 * The clock is moved with advance() to let deceleration and animations finish.
 */
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

#include <string>

namespace {

using namespace ui;

// Records callbacks as text. "[drag" opens a drag and "s" marks scrolling. " end" or " end+dec"
// closes the drag, and " stop]" or " anim]" marks the end of deceleration or of an animated offset
// change.
struct ScrollLog : ScrollViewDelegate {
    std::string log;
    // Sampled on each scroll event during a drag, so it holds the tracking state as of the last
    // such event.
    bool trackingWhileDragging { false };
    ScrollView* view { nullptr };
    void scrollViewDidScroll(ScrollView& s) override
    {
        if (s.isDragging())
            trackingWhileDragging = foundation::RunLoop::main().isTracking();
        // Appends 's' only when the log doesn't already end in one, so a run of scroll events
        // shows as a single 's'.
        if (log.empty() || log.back() != 's')
            log += "s";
    }
    void scrollViewWillBeginDragging(ScrollView&) override { log += "[drag"; }
    void scrollViewDidEndDragging(ScrollView&, bool decelerate) override { log += decelerate ? " end+dec" : " end"; }
    void scrollViewDidEndDecelerating(ScrollView&) override { log += " stop]"; }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { log += " anim]"; }
};

class ScrollViewTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    std::shared_ptr<ScrollView> scroll = make<ScrollView>(Rect { 0, 0, 320, 200 });
    std::shared_ptr<ScrollLog> log = std::make_shared<ScrollLog>();
    // Hit-tests from root, which is declared first so it is initialised before this member.
    TouchDispatcher touches { root };

    void SetUp() override
    {
        PlatformTest::SetUp();
        root->addSubview(scroll);
        scroll->setDelegate(log);
        // Three 320-point pages, and a content height equal to the frame height.
        scroll->setContentSize({ 960, 200 });
        scroll->setPagingEnabled(true);
        // Setting an offset can report a scroll to the delegate (see the animated case below), so
        // the log is cleared afterwards.
        scroll->setContentOffset({ 320, 0 });
        log->log.clear();
    }
};

TEST_F(ScrollViewTest, DragWithPagingSnapsAndReportsTheEndOfDeceleration)
{
    touches.drag({ 250, 100 }, { 50, 100 }, 10); // 200 points left, past half a page
    // The drag opens, its scrolls collapse to one 's', it ends with deceleration, and the snap
    // then scrolls again.
    EXPECT_EQ(log->log, "[drags end+decs");
    EXPECT_TRUE(log->trackingWhileDragging);
    // Tracking ends with the touch, so the loop has left its tracking state once the drag returns.
    EXPECT_FALSE(loop().isTracking());
    // The drag reached 320 + 200 = 520, which is past the 480 midpoint, so the target is 640. It
    // already reads as the offset while deceleration is still reported as running.
    EXPECT_EQ(scroll->contentOffset(), (Point { 640, 0 }));
    EXPECT_TRUE(scroll->isDecelerating());
    // Just past the deceleration duration, so the stop callback has fired.
    advance(ScrollView::kDecelerationDuration + 0.01);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_EQ(log->log, "[drags end+decs stop]");
}

TEST_F(ScrollViewTest, ShortDragSnapsBackToItsPage)
{
    // 320 + 50 = 370 is short of the 480 midpoint, and the drag is too slow to count as a flick.
    touches.drag({ 200, 100 }, { 150, 100 }, 5);
    EXPECT_EQ(scroll->contentOffset(), (Point { 320, 0 }));
}

TEST_F(ScrollViewTest, FlickTurnsThePageEvenWhenShort)
{
    // 60 points over 3 steps of 0.01 s gives 60 / 0.03 = 2000 points per second. That velocity
    // turns the page although the distance is under half a page.
    touches.drag({ 200, 100 }, { 140, 100 }, 3, 0.01); // 2000 points per second
    EXPECT_EQ(scroll->contentOffset(), (Point { 640, 0 }));
}

TEST_F(ScrollViewTest, ClampsAtTheEdgesWithAndWithoutBounce)
{
    // Runs the same drag from the last page, with bounce on and then off.
    for (bool bounces : { true, false }) {
        scroll->setBounces(bounces);
        scroll->setContentOffset({ 640, 0 });
        touches.touchBegan({ 250, 100 });
        // Pulls 200 points past the last page, whose offset 640 (960 - 320) is the maximum.
        for (int x = 240; x >= 50; x -= 10)
            touches.touchMoved({ double(x), 100 });
        // How far past the maximum the offset sits while the finger is still down.
        const double pastEdge = scroll->contentOffset().x - 640;
        if (bounces)
            EXPECT_GT(pastEdge, 0);
        else
            EXPECT_EQ(pastEdge, 0);
        touches.touchEnded({ 50, 100 });
        // On release the offset returns to the edge in both modes. The streamed bool names the
        // pass that failed.
        EXPECT_EQ(scroll->contentOffset(), (Point { 640, 0 })) << bounces;
        // Lets any bounce-back finish before the next pass.
        advance(1);
    }
}

TEST_F(ScrollViewTest, DefaultModeTimersHoldWhileDragging)
{
    int ticks = 0;
    // A repeating one-second timer in the loop's default mode, which a drag leaves while it
    // tracks.
    auto timer = loop().scheduleTimer(1.0, true, [&] { ++ticks; });
    touches.touchBegan({ 250, 100 });
    touches.touchMoved({ 200, 100 });
    // 3.5 seconds would give three ticks, but the touch is still down, so none run.
    advance(3.5);
    EXPECT_EQ(ticks, 0);
    touches.touchEnded({ 200, 100 });
    advance(1.0);
    // Checked with GE because the count of overdue ticks that fire after tracking ends is left
    // open.
    EXPECT_GE(ticks, 1);
}

TEST_F(ScrollViewTest, DragOverAButtonCancelsItsTap)
{
    struct Tapped {
        int taps { 0 }, cancels { 0 };
        void up() { ++taps; }
        void cancel() { ++cancels; }
    };
    auto tapped = std::make_shared<Tapped>();
    // In content space the button spans x 400..500. At offset 320 it shows at 80..180, under the
    // drag start at 150.
    auto button = make<Button>(Rect { 400, 50, 100, 100 });
    button->addTarget(tapped, &Tapped::up, ControlEvents::TouchUpInside);
    button->addTarget(tapped, &Tapped::cancel, ControlEvents::TouchCancel);
    scroll->addSubview(button);
    // A drag that begins on the button becomes a scroll, so the button gets a cancel instead of a
    // touch up.
    touches.drag({ 150, 100 }, { 100, 100 }, 5);
    EXPECT_EQ(tapped->taps, 0);
    EXPECT_EQ(tapped->cancels, 1);
    advance(1);
    // Puts the button under x 150 again for the tap.
    scroll->setContentOffset({ 320, 0 });
    touches.tap({ 150, 100 });
    EXPECT_EQ(tapped->taps, 1);
}

TEST_F(ScrollViewTest, VerticalDragOnAHorizontalPagerDoesNotScroll)
{
    // Movement is almost all vertical. The empty log shows that no drag even began.
    touches.drag({ 150, 150 }, { 150, 20 }, 5);
    EXPECT_EQ(scroll->contentOffset(), (Point { 320, 0 }));
    EXPECT_EQ(log->log, "");
}

TEST_F(ScrollViewTest, AnimatedOffsetIsSetAtOnceAndReportsTheAnimationEnd)
{
    // When animated, the offset reads as the target at once; only the end-of-animation callback
    // waits for the clock.
    scroll->setContentOffset({ 640, 0 }, true);
    EXPECT_EQ(scroll->contentOffset(), (Point { 640, 0 }));
    EXPECT_EQ(log->log, "s");
    advance(ScrollView::kScrollAnimationDuration + 0.01);
    EXPECT_EQ(log->log, "s anim]");
}

} // namespace

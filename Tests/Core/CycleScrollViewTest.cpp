/*
 * Drives a banner carousel through its public calls, timer ticks, touches and wheel clicks, then
 * reads its page, offset, subviews and delegate calls. The carousel always keeps three page views
 * (previous, current, next) and recentres its scroll view on the middle one after every step,
 * wrapping the index around the list. Its four-second turn runs only while it has items and sits
 * in a window, and a drag pauses it. Taps report the current list index to a delegate it does not
 * keep alive.
 */
#include "Class/Core/Widgets/CycleScrollView.h"

#include "Platform/UI/Lists/WheelScrolling.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <memory>
#include <vector>

namespace {

// Width shared by window, root and carousel: one page is one width, so the centred offset is
// kWidth and the content is 3 * kWidth wide.
constexpr double kWidth = 320;

// Items whose pictures are no addresses, so nothing goes to the network.
BannerList items(int count)
{
    // Each id equals its position, so shownIds() reads directly as list indices.
    BannerList list;
    for (int i = 0; i < count; ++i)
        list.push_back({ .pic = "banner" + std::to_string(i), .id = i });
    return list;
}

// What every caller hands over: the reply's items as element 0 of a list of its own.
std::vector<BannerList> wrapped(const BannerList& list)
{
    // Only element 0 is read by the carousel: the "empty item list before a full one" case below
    // still shows nothing.
    return { list };
}

// Records every index the carousel reports, in order, for comparison with whole vectors.
class TapRecorder : public CycleScrollViewDelegate {
public:
    std::vector<int> taps;
    void cycleScrollView(CycleScrollView&, int didSelectImageView) override { taps.push_back(didSelectImageView); }
};

// Has no cycleScrollView of its own.
class SilentDelegate : public CycleScrollViewDelegate {
public:
    // Declines every callback, so the ADD_FAILURE below fires only if the carousel calls without
    // asking first.
    bool answers(Callback) const override { return false; }
    void cycleScrollView(CycleScrollView&, int) override { ADD_FAILURE() << "asked although it does not answer"; }
};

class CycleScrollViewTest : public testsupport::PlatformTest {
protected:
    // The chain window → root → carousel is what puts the carousel in a window; several tests cut
    // it at root to take it out.
    std::shared_ptr<ui::Window> window = ui::make<ui::Window>(ui::Rect { 0, 0, kWidth, 568 });
    std::shared_ptr<ui::View> root = ui::make<ui::View>(ui::Rect { 0, 0, kWidth, 568 });
    std::shared_ptr<CycleScrollView> carousel = ui::make<CycleScrollView>(ui::Rect { 0, 0, kWidth, 150 });
    std::shared_ptr<TapRecorder> recorder = std::make_shared<TapRecorder>();
    ui::TouchDispatcher touches { root };

    void SetUp() override
    {
        PlatformTest::SetUp();
        window->addSubview(root);
        root->addSubview(carousel);
        carousel->setDelegate(recorder);
    }

    // (160, 50) falls on the middle page, above the page control that starts at y 100.
    void tapBanner() { touches.tap({ 160, 50 }); }

    // Ids in previous, current, next order, as laid out in the scroll view.
    std::vector<int> shownIds() const
    {
        std::vector<int> ids;
        for (const auto& item : carousel->curImageArray())
            ids.push_back(item.id);
        return ids;
    }
};

TEST_F(CycleScrollViewTest, StartsEmptyWithoutTimerAndScrolling)
{
    EXPECT_EQ(carousel->curPage(), 0);
    EXPECT_FALSE(carousel->isTurning());
    EXPECT_FALSE(carousel->scrollView()->isScrollEnabled());
    EXPECT_EQ(carousel->scrollView()->frame(), (ui::Rect { 0, 0, kWidth, CycleScrollView::kScrollHeight }));
    // Even with no items the offset sits on the middle of three pages, ready for the first list.
    EXPECT_EQ(carousel->scrollView()->contentOffset(), (ui::Point { kWidth, 0 }));
    EXPECT_EQ(carousel->scrollView()->contentSize(), (ui::Size { 3 * kWidth, 0 }));
    EXPECT_TRUE(carousel->scrollView()->isPagingEnabled());
    EXPECT_EQ(carousel->pageControl()->frame(), (ui::Rect { 0, 100, kWidth, 30 }));
    ASSERT_TRUE(carousel->backgroundPattern());
}

TEST_F(CycleScrollViewTest, PreviousAndNextWrapAround)
{
    for (int count : { 1, 2, 5 }) {
        carousel->setImageArray(wrapped(items(count)));
        for (int page = 0; page < count; ++page) {
            carousel->getDisplayImagesWithCurpage(page);
            // For 5 items at page 0 this gives {4, 0, 1}; for 1 item every slot is 0; for 2 items
            // at page 0 it is {1, 0, 1}.
            const std::vector<int> expected { (page + count - 1) % count, page, (page + 1) % count };
            EXPECT_EQ(shownIds(), expected) << count << " items, page " << page;
        }
    }
}

TEST_F(CycleScrollViewTest, LaysOutThreeTappablePagesOfTheCarouselsSize)
{
    carousel->setImageArray(wrapped(items(5)));
    const auto& pages = carousel->scrollView()->subviews();
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < pages.size(); ++i) {
        // Pages sit side by side at i * width, each as tall as the carousel rather than the scroll
        // view.
        EXPECT_EQ(pages[i]->frame(), (ui::Rect { static_cast<double>(i) * kWidth, 0, kWidth, 150 }));
        EXPECT_TRUE(pages[i]->isUserInteractionEnabled());
        EXPECT_EQ(pages[i]->gestureRecognizers().size(), 1u);
    }
    EXPECT_EQ(shownIds(), (std::vector { 4, 0, 1 }));
    EXPECT_EQ(carousel->pageControl()->numberOfPages(), 5);
    EXPECT_TRUE(carousel->scrollView()->isScrollEnabled());
}

TEST_F(CycleScrollViewTest, TicksEveryFourSecondsAndATapReportsTheCurrentIndex)
{
    carousel->setImageArray(wrapped(items(5)));
    // The first turn is due exactly at 4 s: 3.9 s is short of it, 0.1 s more reaches it, and 8 s
    // more gives two turns, 1 → 3.
    advance(3.9);
    EXPECT_EQ(carousel->curPage(), 0);
    advance(0.1);
    EXPECT_EQ(carousel->curPage(), 1);
    advance(8);
    EXPECT_EQ(carousel->curPage(), 3);
    EXPECT_EQ(carousel->pageControl()->currentPage(), 3);
    // After each turn the content returns to the middle page and only the three items change.
    EXPECT_EQ(carousel->scrollView()->contentOffset(), (ui::Point { kWidth, 0 }));
    EXPECT_EQ(shownIds(), (std::vector { 2, 3, 4 }));

    tapBanner();
    // The tap reports the list index 3, not the middle subview's position 1.
    EXPECT_EQ(recorder->taps, std::vector { 3 });
}

TEST_F(CycleScrollViewTest, AfterTheLastItemComesTheFirst)
{
    carousel->setImageArray(wrapped(items(5)));
    // Five turns of four seconds on five items: 5 mod 5 brings the page back to 0.
    advance(5 * 4.0);
    EXPECT_EQ(carousel->curPage(), 0);
}

TEST_F(CycleScrollViewTest, OneItemStillTurns)
{
    carousel->setImageArray(wrapped(items(1)));
    EXPECT_EQ(carousel->pageControl()->numberOfPages(), 1);
    advance(8);
    // With one item, (0 + 1) % 1 keeps the page at 0 although the timer fires.
    EXPECT_EQ(carousel->curPage(), 0);
    EXPECT_EQ(shownIds(), (std::vector { 0, 0, 0 }));
    EXPECT_EQ(carousel->scrollView()->subviews().size(), 3u);
    tapBanner();
    EXPECT_EQ(recorder->taps, std::vector { 0 });
}

TEST_F(CycleScrollViewTest, SwipesStepForwardAndBack)
{
    carousel->setImageArray(wrapped(items(5)));
    // A 260-point drag is past half the width, so paging settles on the next page; the second of
    // advance lets the paging animation finish.
    touches.drag({ 300, 50 }, { 40, 50 }, 10); // left: towards the next item
    advance(1);
    EXPECT_EQ(carousel->curPage(), 1);
    EXPECT_EQ(carousel->scrollView()->contentOffset(), (ui::Point { kWidth, 0 }));

    touches.drag({ 20, 50 }, { 280, 50 }, 10);
    advance(1);
    // Two drags to the right: 1 → 0, then from 0 round to 4.
    touches.drag({ 20, 50 }, { 280, 50 }, 10); // back from the first shows the last
    advance(1);
    EXPECT_EQ(carousel->curPage(), 4);
    EXPECT_EQ(carousel->scrollView()->contentOffset(), (ui::Point { kWidth, 0 }));
}

TEST_F(CycleScrollViewTest, TheWheelStepsOneItemAClickAndGoesRoundAsSwipesDo)
{
    window->makeKeyAndVisible(); // the wheel finds its view through the window, as a finger does
    carousel->setImageArray(wrapped(items(5)));
    const ui::Point over { 160, 50 };
    const struct {
        ui::Point steps; // sideways clicks, or a plain wheel's down and up, which turn it sideways
        int page;
    } clicks[] = { { { 1, 0 }, 1 }, { { 0, 1 }, 2 }, { { -1, 0 }, 1 }, { { 0, -1 }, 0 }, { { -1, 0 }, 4 } };
    for (const auto& click : clicks) {
        EXPECT_TRUE(ui::scrollByWheel(*window, over, click.steps)) << click.page;
        advance(ui::ScrollView::kScrollAnimationDuration); // short of the carousel's own 4-second turn
        EXPECT_EQ(carousel->curPage(), click.page);
        EXPECT_EQ(carousel->scrollView()->contentOffset(), (ui::Point { kWidth, 0 }));
    }
    tapBanner();
    EXPECT_EQ(recorder->taps, std::vector { 4 });
}

TEST_F(CycleScrollViewTest, NoTicksWhileDragging)
{
    carousel->setImageArray(wrapped(items(5)));
    touches.touchBegan({ 160, 50 });
    touches.touchMoved({ 140, 50 });
    touches.touchMoved({ 120, 50 });
    // While the finger is down the timer does nothing: 9 s would otherwise hold two turns.
    ASSERT_TRUE(carousel->scrollView()->isDragging());
    advance(9);
    EXPECT_EQ(carousel->curPage(), 0);

    // The release is only 40 points from the start, under half a page, so the scroll snaps back
    // and the page stays 0.
    touches.touchEnded({ 120, 50 }); // back to the middle page
    EXPECT_EQ(carousel->curPage(), 0);
    EXPECT_EQ(carousel->scrollView()->contentOffset(), (ui::Point { kWidth, 0 }));
    advance(4);
    // Only greater-than: the restart timing after a drag is not pinned here.
    EXPECT_GT(carousel->curPage(), 0); // turning again
}

TEST_F(CycleScrollViewTest, AnEmptyListShowsNothingAndTapsDoNothing)
{
    const struct {
        const char* name;
        std::vector<BannerList> argument;
    } emptyLists[] = {
        { "an empty item list", wrapped({}) },
        { "no item list", {} },
        { "an empty item list before a full one", { {}, items(3) } },
    };
    for (const auto& [name, argument] : emptyLists) {
        carousel->setImageArray(argument);
        EXPECT_TRUE(carousel->imageArray().empty()) << name;
        EXPECT_TRUE(carousel->scrollView()->subviews().empty());
        EXPECT_TRUE(carousel->curImageArray().empty());
        EXPECT_EQ(carousel->pageControl()->numberOfPages(), 0);
        EXPECT_FALSE(carousel->isTurning());
        // Calling the timer step and the tap handler directly on an empty carousel must neither
        // move the page nor reach the delegate.
        carousel->timerScrollImage();
        carousel->tapImage(*std::make_shared<ui::TapGestureRecognizer>());
        tapBanner();
        advance(8);
        EXPECT_EQ(carousel->curPage(), 0);
    }
    EXPECT_TRUE(recorder->taps.empty());
}

TEST_F(CycleScrollViewTest, AnEmptyListStopsTheTurningOfAnEarlierOne)
{
    carousel->setImageArray(wrapped(items(3)));
    // An empty list replacing a full one also stops the running timer; 12 s would otherwise be
    // three turns.
    carousel->setImageArray(wrapped({}));
    EXPECT_FALSE(carousel->isTurning());
    advance(12);
    EXPECT_EQ(carousel->curPage(), 0);
}

TEST_F(CycleScrollViewTest, AShorterListBringsTheCurrentPageBackInside)
{
    carousel->setImageArray(wrapped(items(5)));
    advance(12);
    // 12 s is three turns on five items, 0 → 3.
    ASSERT_EQ(carousel->curPage(), 3);

    carousel->setImageArray(wrapped(items(2)));
    // Index 3 does not exist in two items, so the page resets to 0 rather than clamping to 1.
    EXPECT_EQ(carousel->curPage(), 0);
    EXPECT_EQ(shownIds(), (std::vector { 1, 0, 1 }));
    EXPECT_EQ(carousel->pageControl()->currentPage(), 0);
    tapBanner();
    EXPECT_EQ(recorder->taps, std::vector { 0 });
}

TEST_F(CycleScrollViewTest, ALongerOrEqualListKeepsTheCurrentPage)
{
    carousel->setImageArray(wrapped(items(5)));
    advance(8);
    carousel->setImageArray(wrapped(items(3)));
    // 8 s gives page 2, which three items still hold, so it is kept.
    EXPECT_EQ(carousel->curPage(), 2);
}

TEST_F(CycleScrollViewTest, RepeatedListsKeepOneTimer)
{
    carousel->setImageArray(wrapped(items(5)));
    advance(2);
    carousel->setImageArray(wrapped(items(5)));
    advance(3.9);
    // The second list restarted the wait: the turn comes 6 s after the first list, not 4 s.
    EXPECT_EQ(carousel->curPage(), 0); // the new list restarted the four seconds
    advance(0.1);
    EXPECT_EQ(carousel->curPage(), 1);
    advance(4);
    // One more turn 4 s later, not two: the earlier timer was dropped, not added to.
    EXPECT_EQ(carousel->curPage(), 2);
}

TEST_F(CycleScrollViewTest, ADelegateThatDoesNotAnswerIsNotAsked)
{
    auto silent = std::make_shared<SilentDelegate>();
    // Replaces the recorder; the test passes when SilentDelegate's ADD_FAILURE is never reached.
    carousel->setDelegate(silent);
    carousel->setImageArray(wrapped(items(3)));
    tapBanner();
}

TEST_F(CycleScrollViewTest, AGoneDelegateIsNotAsked)
{
    auto gone = std::make_shared<TapRecorder>();
    carousel->setDelegate(gone);
    carousel->setImageArray(wrapped(items(3)));
    // Dropping the only strong reference destroys the delegate, so the carousel holds it weakly;
    // the tap must then neither crash nor reach the replaced recorder.
    gone.reset();
    tapBanner();
    EXPECT_TRUE(recorder->taps.empty());
}

TEST_F(CycleScrollViewTest, TheTimerStopsOutsideTheWindowAndResumesInside)
{
    carousel->setImageArray(wrapped(items(5)));
    ASSERT_TRUE(carousel->isTurning());

    // Removing root takes the carousel out of the window, which stops the timer; adding root back
    // starts a fresh four seconds.
    root->removeFromSuperview();
    EXPECT_FALSE(carousel->isTurning());
    advance(12);
    EXPECT_EQ(carousel->curPage(), 0);

    window->addSubview(root);
    EXPECT_TRUE(carousel->isTurning());
    advance(4);
    EXPECT_EQ(carousel->curPage(), 1);
}

TEST_F(CycleScrollViewTest, ACarouselOutsideAWindowStartsTurningOnlyWhenItArrives)
{
    root->removeFromSuperview();
    // A list set outside a window does not start the timer, and neither does a second one.
    carousel->setImageArray(wrapped(items(3)));
    EXPECT_FALSE(carousel->isTurning());
    advance(12);
    EXPECT_EQ(carousel->curPage(), 0);
    carousel->setImageArray(wrapped(items(4)));
    EXPECT_FALSE(carousel->isTurning());

    window->addSubview(root);
    EXPECT_TRUE(carousel->isTurning());
    advance(4);
    EXPECT_EQ(carousel->curPage(), 1);
}

TEST_F(CycleScrollViewTest, APageShowsTheBundlePictureItNames)
{
    // Page 0 is the previous item, "no-such-picture", which shows no image; page 1, the current
    // item, shows the bundled picture.
    carousel->setImageArray(wrapped({ { .pic = "banner3.jpg" }, { .pic = "no-such-picture" } }));
    const auto& pages = carousel->scrollView()->subviews();
    ASSERT_EQ(pages.size(), 3u);
    const auto pictureOf = [&](size_t page) {
        auto* view = dynamic_cast<ui::ImageView*>(pages[page].get());
        return view && view->image() ? view->image()->name() : std::string("(none)");
    };
    EXPECT_EQ(pictureOf(0), "(none)") << "no such picture and no address: the background shows";
    EXPECT_EQ(pictureOf(1), "banner3.jpg");
    EXPECT_FALSE(dynamic_cast<ui::ImageView*>(pages[1].get())->image()->isMissing());
}

TEST_F(CycleScrollViewTest, AnEmptyCarouselDoesNotTurnWhenItComesBack)
{
    root->removeFromSuperview();
    window->addSubview(root);
    // Arriving in a window starts the timer only when there are items.
    EXPECT_FALSE(carousel->isTurning());
}

TEST_F(CycleScrollViewTest, TheTimerNeverKeepsTheCarouselAlive)
{
    // The pending timer count before the list is the baseline: the carousel's timer must be gone
    // after it dies.
    const size_t before = loop().pendingTimerCount();
    carousel->setImageArray(wrapped(items(5)));
    std::weak_ptr<CycleScrollView> weak = carousel;
    carousel->removeFromSuperview();
    carousel.reset();
    // Expired straight after the reset, so the timer holds no strong reference to the carousel.
    EXPECT_TRUE(weak.expired());
    advance(8);
    EXPECT_EQ(loop().pendingTimerCount(), before);
}

} // namespace

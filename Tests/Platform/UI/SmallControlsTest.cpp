/*
 * Exercises the page control, segmented control and activity indicator, either alone or under a
 * root view that receives synthetic taps. Changes counts the ValueChanged events sent to it as a
 * target, which is how the tests see that a user change was reported. Drawing is checked through a
 * DrawList, whose items are the shapes a control emits.
 */
#include "Platform/UI/Controls/ActivityIndicatorView.h"
#include "Platform/UI/Controls/PageControl.h"
#include "Platform/UI/Controls/SegmentedControl.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

namespace {

using namespace ui;

struct Changes {
    int count { 0 };
    void changed() { ++count; }
};

class SmallControlsTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    std::shared_ptr<Changes> changes = std::make_shared<Changes>();
    // Built from root, which is declared first so it is initialised before this member.
    TouchDispatcher touches { root };
};

TEST_F(SmallControlsTest, PageControlKeepsItsPageInRangeAndHidesForOnePage)
{
    auto dots = make<PageControl>(Rect { 0, 100, 320, 30 });
    // With no pages, the page is clamped to 0.
    dots->setCurrentPage(3);
    EXPECT_EQ(dots->currentPage(), 0); // no pages yet
    dots->setNumberOfPages(5);
    dots->setCurrentPage(3);
    EXPECT_EQ(dots->currentPage(), 3);
    dots->setNumberOfPages(2); // a shorter list
    // Page 3 is out of range for two pages, so it is clamped to the last one, 1.
    EXPECT_EQ(dots->currentPage(), 1);
    DrawList list;
    dots->draw(list);
    // One drawn item per dot when no dot has a style.
    EXPECT_EQ(list.items().size(), 2u);
    dots->setNumberOfPages(1);
    // With a single page and hiding on, nothing is drawn.
    dots->setHidesForSinglePage(true);
    DrawList none;
    dots->draw(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(SmallControlsTest, PageControlThatDefersShowsATappedPageOnlyWhenAsked)
{
    auto dots = make<PageControl>(Rect { 0, 100, 320, 30 });
    dots->setNumberOfPages(3);
    dots->setDefersCurrentPageDisplay(true);
    dots->addTarget(changes, &Changes::changed, ControlEvents::ValueChanged);
    root->addSubview(dots);
    // x 300 is right of the centre of a 320-wide control, and the tap steps one page toward that
    // side, from 0 to 1.
    touches.tap({ 300, 115 });
    EXPECT_EQ(changes->count, 1);
    EXPECT_EQ(dots->currentPage(), 1);
    // Deferred: the page changed and ValueChanged fired, but the dots keep showing 0 until
    // updateCurrentPageDisplay.
    EXPECT_EQ(dots->displayedPage(), 0);
    dots->updateCurrentPageDisplay();
    EXPECT_EQ(dots->displayedPage(), 1);
    dots->setCurrentPage(2); // the owner's own moves show at once
    EXPECT_EQ(dots->displayedPage(), 2);
    dots->setDefersCurrentPageDisplay(false);
    // A tap on the left side steps back from 2 to 1, and with deferral off the display follows at
    // once.
    touches.tap({ 20, 115 });
    EXPECT_EQ(dots->displayedPage(), 1);
}

TEST_F(SmallControlsTest, PageControlDrawsARingOnEachStyledDot)
{
    auto dots = make<PageControl>(Rect { 0, 0, 320, 30 });
    dots->setNumberOfPages(3);
    // Only dot 1 gets a border; the others keep the default style.
    dots->setDotStyle(1, { .borderWidth = 1, .borderColor = Color::white() });
    EXPECT_EQ(dots->dotStyle(0), PageDotStyle {});
    EXPECT_EQ(dots->dotStyle(1).borderWidth, 1);
    // An index past the last page reads as the default style.
    EXPECT_EQ(dots->dotStyle(7), PageDotStyle {});
    DrawList list;
    dots->draw(list);
    // Three dots plus one ring. With the ring at index 2 and its dot at index 1, each ring is
    // drawn right after its dot.
    ASSERT_EQ(list.items().size(), 4u);
    const auto* ring = std::get_if<DrawEllipse>(&list.items()[2]);
    const auto* dot = std::get_if<DrawEllipse>(&list.items()[1]);
    ASSERT_NE(ring, nullptr);
    ASSERT_NE(dot, nullptr);
    EXPECT_FALSE(ring->filled);
    EXPECT_EQ(ring->width, 1);
    EXPECT_EQ(ring->color, Color::white());
    // The ring is an unfilled ellipse on the same rect as its dot.
    EXPECT_EQ(ring->rect, dot->rect);
}

TEST_F(SmallControlsTest, SegmentedControlSelectsTheTappedSegment)
{
    auto segments = make<SegmentedControl>(std::vector<std::string> { "本校", "外校", "最热" });
    segments->setFrame({ 10, 10, 300, 30 });
    segments->addTarget(changes, &Changes::changed, ControlEvents::ValueChanged);
    root->addSubview(segments);
    // Nothing is selected until a segment is tapped or set.
    EXPECT_EQ(segments->selectedSegmentIndex(), SegmentedControl::kNoSegment);
    // The frame spans 10..310 in three 100-point segments, so x 250 lands in the third (210..310).
    touches.tap({ 250, 25 });
    EXPECT_EQ(segments->selectedSegmentIndex(), 2);
    EXPECT_EQ(changes->count, 1);
    touches.tap({ 250, 25 }); // the same segment again changes nothing
    EXPECT_EQ(changes->count, 1);
    // An out-of-range index clears the selection.
    segments->setSelectedSegmentIndex(7);
    EXPECT_EQ(segments->selectedSegmentIndex(), SegmentedControl::kNoSegment);
}

TEST_F(SmallControlsTest, ActivityIndicatorShowsOnlyWhileAnimating)
{
    auto spinner = make<ActivityIndicatorView>(ActivityIndicatorViewStyle::Gray);
    // Hidden while stopped by default.
    EXPECT_TRUE(spinner->isHidden());
    spinner->startAnimating();
    EXPECT_FALSE(spinner->isHidden());
    // Animating adds a layer animation under the key "spin".
    EXPECT_NE(spinner->layer().animationForKey("spin"), nullptr);
    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    spinner->setHidesWhenStopped(false);
    // Turning hidesWhenStopped off shows the stopped spinner at once.
    EXPECT_FALSE(spinner->isHidden());
}

} // namespace

/*
 * Tests LoadingViewController, the paged picture guide pushed over the shell on a navigation
 * controller with a hidden bar. The guide shows one 320x568 page per picture. Its page control and
 * skip button sit inside the collection view and follow the content offset. The skip button
 * appears on reaching the last page, which sets loadingType to 1, and stays shown after scrolling
 * back. The guide closes through the skip button, a scroll or drag more than 60 points past the
 * last page, but never through the wheel alone. Listener counts delegate callbacks; its answers()
 * decides whether the guide calls back at all.
 */
#include "Class/Core/Shell/LoadingViewCell.h"
#include "Class/Core/Shell/LoadingViewController.h"

#include "Tests/Support/ScreenTest.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Lists/WheelScrolling.h"

namespace {

const std::vector<std::string> kPictures { "new_user1@2x.png", "new_user2@2x.png", "new_user3@2x.png" };

class Listener : public LoadingViewControllerDelegate {
public:
    explicit Listener(bool answers) : m_answers(answers) {}
    // Returning false means the guide must close without calling LoadingViewControllerCallBack.
    bool answers(Callback) const override { return m_answers; }
    void LoadingViewControllerCallBack() override { ++calls; }
    int calls { 0 };

private:
    bool m_answers;
};

// The guide pages as the launch pushes them: over the shell, on a navigation
// controller whose bar is hidden.
class LoadingViewControllerTest : public testsupport::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        home = ui::make<ui::ViewController>();
        showShell(home);
        navigation()->setNavigationBarHidden(true);
        guide = ui::make<LoadingViewController>(kPictures);
        // Type 0 starts the guide with the skip button hidden.
        guide->setLoadingType(0);
        navigation()->pushViewController(guide, true);
        advance(1);
    }

    // Setting the offset directly runs the guide's scroll handling, so index, dots and skip button
    // update as they would on a swipe.
    void scrollTo(double x) { guide->collectionView()->setContentOffset({ x, 0 }); }
    bool closed() const { return navigation()->topViewController() == home; }

    std::shared_ptr<ui::ViewController> home;
    std::shared_ptr<LoadingViewController> guide;
};

TEST_F(LoadingViewControllerTest, OnePagePerPictureFillingTheScreen)
{
    auto& pages = *guide->collectionView();
    EXPECT_EQ(pages.numberOfItemsInSection(0), 3);
    EXPECT_TRUE(pages.isPagingEnabled());
    EXPECT_FALSE(pages.showsHorizontalScrollIndicator());
    EXPECT_EQ(pages.backgroundColor(), ui::Color::white());
    EXPECT_TRUE(guide->prefersStatusBarHidden());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each page is 320 points wide, so offset 320 * i brings page i into view and lets its
        // cell be laid out.
        scrollTo(320.0 * i);
        pages.layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<LoadingViewCell>(pages.cellForItemAtIndexPath(ui::IndexPath::forItem(i, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->reuseIdentifier(), "Cell");
        EXPECT_EQ(cell->frame(), (ui::Rect { 320.0 * i, 0, 320, 568 }));
        EXPECT_EQ(cell->imageName(), kPictures[i]);
        auto image = cell->showImage.lock();
        ASSERT_NE(image, nullptr);
        ASSERT_NE(image->image(), nullptr);
        EXPECT_FALSE(image->image()->isMissing());
        EXPECT_EQ(image->frame(), (ui::Rect { 0, 0, 320, 568 }));
    }
}

TEST_F(LoadingViewControllerTest, SkipButtonOnlyOnTheLastPage)
{
    EXPECT_EQ(guide->cacelButton->currentTitle(), "跳过");
    EXPECT_EQ(guide->cacelButton->bounds().size, (ui::Size { 50, 50 }));
    const struct {
        double offset;
        int index;
        bool skipShown;
    } steps[] = { { -100, 0, false }, { 0, 0, false }, { 160, 0, false }, { 320, 1, false }, { 639, 1, false },
                  { 640, 2, true }, { 320, 1, true } };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.offset);
        scrollTo(step.offset);
        EXPECT_EQ(guide->index, step.index);
        EXPECT_EQ(guide->pageControl->currentPage(), step.index);
        EXPECT_EQ(guide->pageControl->displayedPage(), step.index);
        EXPECT_EQ(!guide->cacelButton->isHidden(), step.skipShown);
        EXPECT_EQ(guide->loadingType, step.skipShown ? 1 : 0);
    }
}

TEST_F(LoadingViewControllerTest, DotsAndSkipFollowTheVisiblePage)
{
    ASSERT_EQ(guide->pageControl->superview(), guide->collectionView().get());
    ASSERT_EQ(guide->cacelButton->superview(), guide->collectionView().get());
    EXPECT_EQ(guide->pageControl->numberOfPages(), 3);
    EXPECT_FALSE(guide->pageControl->isUserInteractionEnabled());
    EXPECT_EQ(guide->pageControl->alpha(), 1);
    EXPECT_TRUE(guide->pageControl->defersCurrentPageDisplay());
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(guide->pageControl->dotStyle(page).borderWidth, 1);
        EXPECT_EQ(guide->pageControl->dotStyle(page).borderColor, ui::Color::white());
    }
    for (double offset : { 0.0, 320.0, 500.0 }) {
        scrollTo(offset);
        const auto dots = guide->pageControl->center();
        // The dots stay centred on the visible page: at offset 500 their x is 660, and the skip
        // button sits 110 points to their right.
        EXPECT_EQ(dots.x, offset + 160);
        EXPECT_EQ(dots.y, 568 - guide->pageControl->bounds().height());
        EXPECT_EQ(guide->cacelButton->center(), (ui::Point { dots.x + 110, dots.y }));
    }
}

TEST_F(LoadingViewControllerTest, ControlsStayPutBeforeTheyAreShown)
{
    auto fresh = ui::make<LoadingViewController>(kPictures);
    // Before the view is shown, scrolling still updates index, but the controls are not yet
    // placed: they have no superview and their center is zero.
    fresh->collectionView()->setContentOffset({ 320, 0 });
    EXPECT_EQ(fresh->pageControl->superview(), nullptr);
    EXPECT_EQ(fresh->pageControl->center(), (ui::Point {}));
    EXPECT_EQ(fresh->index, 1);
}

TEST_F(LoadingViewControllerTest, OverScrollOfMoreThanSixtyPointsCloses)
{
    auto listener = std::make_shared<Listener>(true);
    guide->delegate = listener;
    // The last page starts at 640; exactly 60 points past it stays open, and 61 closes the guide.
    scrollTo(640 + 60);
    EXPECT_FALSE(closed());
    scrollTo(640 + 61);
    EXPECT_TRUE(closed());
    EXPECT_EQ(listener->calls, 1);
    // Later scrolling after the close neither calls the delegate again nor pops a second time, so
    // the stack holds only the shell.
    scrollTo(640 + 90);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_EQ(navigation()->viewControllers().size(), 1u);
}

TEST_F(LoadingViewControllerTest, DraggingPastTheLastPageCloses)
{
    scrollTo(640);
    // Past the edge the pages follow at half the finger's pace: 140 points give 70.
    window().sendTouch(ui::Touch::Phase::Began, { 250, 300 });
    // Fourteen moves of 10 points give 140 points of finger travel, which the halved pace turns
    // into 70 points past the edge; that is over 60, so the guide closes during the drag, before
    // the touch ends.
    for (int step = 1; step <= 14; ++step)
        window().sendTouch(ui::Touch::Phase::Moved, { 250.0 - 10 * step, 300 });
    EXPECT_TRUE(closed());
    window().sendTouch(ui::Touch::Phase::Ended, { 110, 300 });
    advance(1);
    EXPECT_EQ(navigation()->topViewController(), home);
}

TEST_F(LoadingViewControllerTest, SkipButtonCloses)
{
    auto answering = std::make_shared<Listener>(true);
    guide->delegate = answering;
    EXPECT_TRUE(guide->cacelButton->isHidden());
    scrollTo(640);
    EXPECT_TRUE(tap("跳过"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(answering->calls, 1);
}

TEST_F(LoadingViewControllerTest, DelegateThatDoesNotAnswerIsNotTold)
{
    auto silent = std::make_shared<Listener>(false);
    guide->delegate = silent;
    // Type 1 shows the skip button without any scrolling, so it can be tapped on the first page.
    guide->setLoadingType(1);
    EXPECT_TRUE(tap("跳过"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(silent->calls, 0);
}

TEST_F(LoadingViewControllerTest, LoadingTypeShowsOrHidesTheSkipButton)
{
    guide->setLoadingType(1);
    EXPECT_FALSE(guide->cacelButton->isHidden());
    guide->setLoadingType(0);
    EXPECT_TRUE(guide->cacelButton->isHidden());
}

} // namespace

namespace {

TEST_F(LoadingViewControllerTest, ClosingWhenOnlyTheStackHoldsThePages)
{
    auto answering = std::make_shared<Listener>(true);
    guide->delegate = answering;
    scrollTo(640);
    // Dropping the test's reference leaves the navigation stack as the guide's only owner; closing
    // must still work and notify the delegate once.
    guide.reset();
    EXPECT_TRUE(tap("跳过"));
    EXPECT_TRUE(closed());
    EXPECT_EQ(answering->calls, 1);
}

TEST_F(LoadingViewControllerTest, APlainWheelTurnsOnePageAClickAndStopsAtTheLast)
{
    const ui::Point middle { 160, 284 };
    const struct {
        double down; // a click down, or up when negative
        bool moves;
        int page;
    } clicks[] = { { 1, true, 1 }, { 1, true, 2 }, { 1, false, 2 }, { -1, true, 1 } };
    for (const auto& click : clicks) {
        EXPECT_EQ(ui::scrollByWheel(window(), middle, { 0, click.down }), click.moves) << click.page;
        EXPECT_EQ(guide->collectionView()->contentOffset(), (ui::Point { 320.0 * click.page, 0 }));
        EXPECT_EQ(guide->pageControl->currentPage(), click.page);
    }
    // The wheel stops at the last page: only a drag past it, or the skip button it showed, closes the guide.
    EXPECT_FALSE(guide->cacelButton->isHidden());
    EXPECT_FALSE(closed());
}

} // namespace

/*
 * Tests a paging picture carousel that gets its pages from Pictures. Pictures is held as both data
 * source and delegate through weak references, and it records each page it is asked for and each
 * tap. make builds a 320×160 carousel with a given turn interval. showInWindow puts the carousel
 * into a visible key window and reloads it. Tests cover the timed turn, which runs only while the
 * carousel is in a window, the page indicator, an empty or absent data source, and wheel scrolling
 * at one page per step.
 */
#include "Platform/UI/Controls/PictureCarousel.h"
#include "Platform/UI/Lists/WheelScrolling.h"

#include "Platform/UI/Views/TouchDispatcher.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

namespace {

class Pictures : public ui::PictureCarouselDataSource, public ui::PictureCarouselDelegate {
public:
    int numberOfPages(ui::PictureCarousel&) override { return pages; }
    media::ImagePtr pictureForPage(ui::PictureCarousel&, int page) override
    {
        asked.push_back(page);
        // Every page gets the same 1×1 image. Only the page numbers recorded in `asked` matter
        // here.
        return media::Image::fromPixels(1, 1, 1, { 0xff000000u });
    }
    void didTapPage(ui::PictureCarousel&, int page) override { taps.push_back(page); }

    int pages { 3 };
    std::vector<int> asked;
    std::vector<int> taps;
};

class PictureCarouselTest : public testsupport::PlatformTest {
protected:
    // The carousel gets weak references only, so the caller must keep `pictures` alive itself.
    std::shared_ptr<ui::PictureCarousel> make(const std::shared_ptr<Pictures>& pictures, double interval)
    {
        auto carousel = ui::make<ui::PictureCarousel>(ui::Rect { 0, 0, 320, 160 });
        carousel->setDataSource(ui::WeakRef<ui::PictureCarouselDataSource>(pictures));
        carousel->setDelegate(ui::WeakRef<ui::PictureCarouselDelegate>(pictures));
        carousel->setTurnInterval(interval);
        return carousel;
    }

    // The key window with the carousel in it, loaded.
    std::shared_ptr<ui::Window> showInWindow(const std::shared_ptr<ui::PictureCarousel>& carousel)
    {
        auto window = ui::make<ui::Window>(ui::Rect { 0, 0, 320, 568 });
        window->makeKeyAndVisible();
        window->addSubview(carousel);
        carousel->reloadData();
        return window;
    }
};

TEST_F(PictureCarouselTest, TurnsOnItsTimerOnlyWhileInAWindow)
{
    auto pictures = std::make_shared<Pictures>();
    auto carousel = make(pictures, 6);
    auto window = showInWindow(carousel);
    // The reload asks for each of the three pages once, in order.
    EXPECT_EQ(pictures->asked, (std::vector<int> { 0, 1, 2 }));
    EXPECT_FALSE(carousel->pageControl()->isHidden());
    // The indicator covers the bottom 20 points of the 160-point-high carousel.
    EXPECT_EQ(carousel->pageControl()->frame(), (ui::Rect { 0, 140, 320, 20 }));
    EXPECT_TRUE(carousel->isTurning());
    // After one 6-second interval the carousel is on page 1, and its offset is one 320-point page.
    advance(6);
    EXPECT_EQ(carousel->currentPage(), 1);
    EXPECT_EQ(carousel->scrollView()->contentOffset().x, 320);
    ui::TouchDispatcher touches { window };
    touches.tap({ 160, 80 });
    EXPECT_EQ(pictures->taps, std::vector<int> { 1 });
    // Twelve more seconds is two more turns, 1 to 2 and then 2 to 0, wrapping to the first page.
    advance(12);
    EXPECT_EQ(carousel->currentPage(), 0); // after the last page, the first

    // Removal stops the timer, so 60 seconds pass with no turn. Adding the carousel back starts
    // the timer again.
    carousel->removeFromSuperview();
    EXPECT_FALSE(carousel->isTurning());
    advance(60);
    EXPECT_EQ(carousel->currentPage(), 0);
    window->addSubview(carousel);
    EXPECT_TRUE(carousel->isTurning());
}

TEST_F(PictureCarouselTest, OnePageHidesTheIndicatorAndNoPagesIgnoreTaps)
{
    auto pictures = std::make_shared<Pictures>();
    pictures->pages = 1;
    auto carousel = make(pictures, 6);
    carousel->reloadData();
    EXPECT_TRUE(carousel->pageControl()->isHidden());
    // With a single page, turning to the next page leaves the carousel on page 0.
    carousel->turnToNextPage();
    EXPECT_EQ(carousel->currentPage(), 0);

    pictures->pages = 0;
    carousel->reloadData();
    carousel->turnToNextPage();
    EXPECT_EQ(carousel->numberOfPages(), 0);
    auto root = ui::make<ui::View>(ui::Rect { 0, 0, 320, 568 });
    root->addSubview(carousel);
    ui::TouchDispatcher touches { root };
    touches.tap({ 160, 80 });
    EXPECT_TRUE(pictures->taps.empty());
}

TEST_F(PictureCarouselTest, ACarouselWithoutADataSourceShowsNothing)
{
    auto carousel = ui::make<ui::PictureCarousel>(ui::Rect { 0, 0, 320, 160 });
    carousel->reloadData();
    EXPECT_EQ(carousel->numberOfPages(), 0);
    EXPECT_FALSE(carousel->isTurning());
}

TEST_F(PictureCarouselTest, TheWheelTurnsAPageAStepAndTheDotsAndTapsFollowIt)
{
    auto pictures = std::make_shared<Pictures>();
    auto carousel = make(pictures, 0);
    auto window = showInWindow(carousel);
    const struct {
        ui::Point steps;
        bool moves;
        int page;
    } steps[] = {
        { { 1, 0 }, true, 1 },
        { { 1, 0 }, true, 2 },
        { { 1, 0 }, false, 2 },   // the last page
        { { 0, 1 }, false, 2 },   // down turns it sideways, and this is the last page
        { { -0.5, 0 }, false, 2 }, // half a step back: a touchpad's, not yet a page
        { { -0.5, 0 }, true, 1 },
    };
    for (const auto& step : steps) {
        // scrollByWheel reports whether anything moved. After each step, the carousel, its
        // indicator and its offset (320 × page) must agree. The two half steps back add up to one
        // whole step, so only the second one moves the carousel.
        EXPECT_EQ(ui::scrollByWheel(*window, { 160, 80 }, step.steps), step.moves) << step.page;
        EXPECT_EQ(carousel->currentPage(), step.page);
        EXPECT_EQ(carousel->pageControl()->currentPage(), step.page);
        EXPECT_EQ(carousel->scrollView()->contentOffset().x, 320 * step.page);
    }
    ui::TouchDispatcher touches { window };
    touches.tap({ 160, 80 });
    // A tap after the wheel has moved reports the page now shown, page 1.
    EXPECT_EQ(pictures->taps, std::vector<int> { 1 });
}

} // namespace

/*
 * Runs a looping banner carousel on a three-page scroll view. The middle page always shows the
 * current item, flanked by the previous and next items with wraparound. A scroll or a timer tick
 * onto an edge page moves curPage by one, rebuilds the three pages and snaps the offset back to
 * the middle, so the strip never runs out. The timer runs only while the view is in a window and
 * has items. Pending picture loads are cancelled whenever pages are replaced or the view is
 * destroyed.
 */
#include "Class/Core/Widgets/CycleScrollView.h"

#include "Class/Core/Helpers/ColorHelper.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/Image.h"
#include "Platform/Media/ImageLoader.h"

CycleScrollView::CycleScrollView(const ui::Rect& frame)
    : CycleScrollView(frame, &BannerItem::pic)
{
}

CycleScrollView::CycleScrollView(const ui::Rect& frame, PictureField picture)
    : ui::View(frame)
    , m_picture(picture)
{
    const double width = bounds().width();
    setBackgroundPattern(media::Image::named("placeholder.png"));

    m_scrollView = ui::make<ui::ScrollView>(ui::Rect { 0, 0, width, kScrollHeight });
    // Content is three pages wide and starts on the middle one; scrolling stays off until
    // setImageArray supplies items.
    m_scrollView->setContentSize({ 3 * width, 0 });
    m_scrollView->setContentOffset({ width, 0 });
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setShowsHorizontalScrollIndicator(false);
    m_scrollView->setDelegate(this);
    m_scrollView->setScrollEnabled(false);
    addSubview(m_scrollView);

    // The page dots sit at y 100, over the pictures.
    m_pageControl = ui::make<ui::PageControl>(ui::Rect { 0, 100, width, 30 });
    m_pageControl->setUserInteractionEnabled(true);
    m_pageControl->setBackgroundColor(ui::Color::clear());
    m_pageControl->setCurrentPageIndicatorTintColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    m_pageControl->setPageIndicatorTintColor(ui::Color::white());
    addSubview(m_pageControl);
}

CycleScrollView::~CycleScrollView()
{
    // Cancels the picture loads still pending for each page before the pages go.
    for (const auto& page : m_scrollView->subviews())
        media::ImageLoader::shared().cancel(page.get());
}

int CycleScrollView::itemCount() const
{
    return static_cast<int>(m_imageArray.size());
}

void CycleScrollView::setImageArray(const std::vector<BannerList>& array)
{
    // Only the first list is used; an empty outer vector gives no items. With 5 items on page 4, a
    // new list of 3 resets the carousel to item 0.
    m_imageArray = array.empty() ? BannerList() : array.front();
    if (m_curPage >= itemCount())
        m_curPage = 0;

    m_pageControl->setNumberOfPages(itemCount());
    m_scrollView->setScrollEnabled(itemCount() > 0);
    reloadData();

    // The old timer stops first, so a new list never leaves two timers ticking.
    m_timer.invalidate();
    // Off screen it would turn unseen; didMoveToWindow starts it on arrival.
    if (itemCount() > 0 && window())
        startTimer();
}

void CycleScrollView::startTimer()
{
    // Weak: the timer never keeps the carousel alive, and dies with it.
    m_timer = foundation::RunLoop::main().scheduleTimer(
        kTurnInterval, true,
        [this, alive = lifetimeToken()] {
            // The token expires with the carousel, so a tick arriving after it is gone does
            // nothing.
            if (!alive.expired())
                timerScrollImage();
        },
        foundation::TimerMode::Default);
}

void CycleScrollView::didMoveToWindow()
{
    // Leaving the window stops the timer; arriving restarts it only if there are items and no
    // timer is running.
    if (!window())
        m_timer.invalidate();
    else if (itemCount() > 0 && !m_timer.isValid())
        startTimer();
}

void CycleScrollView::reloadData()
{
    // The three items are picked before the old pages are removed, then page i is made at x = i ×
    // width.
    m_pageControl->setCurrentPage(m_curPage);
    getDisplayImagesWithCurpage(m_curPage);
    removePages();

    const double width = bounds().width();
    const double height = bounds().height();
    for (size_t i = 0; i < m_curImageArray.size(); ++i) {
        auto page = ui::make<ui::ImageView>(ui::Rect { static_cast<double>(i) * width, 0, width, height });
        page->setUserInteractionEnabled(true);
        // Unset: a null in the reply, which loads nothing at all.
        if (const auto& picture = m_curImageArray[i].*m_picture)
            media::ImageLoader::shared().load(*picture, nullptr, page);
        // Every page sends taps to tapImage, which reports the current item whichever page was
        // touched.
        page->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &CycleScrollView::tapImage));
        m_scrollView->addSubview(page);
    }
}

void CycleScrollView::removePages()
{
    // Iterates over a copy of the subview list, so removing pages does not disturb the loop.
    const auto pages = m_scrollView->subviews();
    for (const auto& page : pages) {
        media::ImageLoader::shared().cancel(page.get());
        page->removeFromSuperview();
    }
}

void CycleScrollView::getDisplayImagesWithCurpage(int page)
{
    m_curImageArray.clear();
    const int count = itemCount();
    // An out-of-range page leaves the list empty, so reloadData lays out no pages.
    if (count == 0 || page < 0 || page >= count)
        return;
    // Wraps at both ends: with 4 items, page 0 shows items 3, 0, 1 and page 3 shows 2, 3, 0. With
    // 1 item, all three pages show item 0.
    const int previous = page == 0 ? count - 1 : page - 1;
    const int next = page == count - 1 ? 0 : page + 1;
    m_curImageArray = { m_imageArray[previous], m_imageArray[page], m_imageArray[next] };
}

void CycleScrollView::timerScrollImage()
{
    if (itemCount() == 0)
        return;
    // The pages are rebuilt before the animated move to the right page. scrollViewDidScroll then
    // sees the offset reach 2 × width and steps forward.
    reloadData();
    m_scrollView->setContentOffset({ 2 * bounds().width(), 0 }, true);
}

void CycleScrollView::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const int count = itemCount();
    const double width = bounds().width();
    if (count == 0 || width <= 0)
        return;
    const double x = scrollView.contentOffset().x;
    // Only an offset that reaches an edge page counts. With width 320, x ≥ 640 steps forward, x ≤
    // 0 steps back, and anything between changes nothing.
    if (x >= 2 * width)
        m_curPage = m_curPage + 1 >= count ? 0 : m_curPage + 1;
    else if (x <= 0)
        m_curPage = m_curPage == 0 ? count - 1 : m_curPage - 1;
    else
        return;
    reloadData();
    // The snap back to the middle is not animated, and the middle page now holds the item the edge
    // page showed.
    scrollView.setContentOffset({ width, 0 }, false);
}

void CycleScrollView::scrollViewDidEndDecelerating(ui::ScrollView& scrollView)
{
    // A swipe that stops short of an edge slides back to the middle page.
    scrollView.setContentOffset({ bounds().width(), 0 }, true);
}

void CycleScrollView::tapImage(ui::TapGestureRecognizer&)
{
    if (itemCount() == 0)
        return;
    // The index reported is the current item's place in imageArray, not the page's 0 to 2
    // position.
    reportTap(m_curPage);
}

void CycleScrollView::reportTap(int index)
{
    auto* delegate = m_delegate.get();
    // A delegate that is gone, or that declines the callback, is skipped.
    if (delegate && delegate->answers(CycleScrollViewDelegate::Callback::cycleScrollView))
        delegate->cycleScrollView(*this, index);
}

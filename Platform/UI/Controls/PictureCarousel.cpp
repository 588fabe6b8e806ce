/*
 * Lays one ImageView per page across a paging scroll view's content and keeps m_currentPage and
 * the page indicator in step with the offset. reloadData rebuilds the pages, returns to the first
 * page and restarts the timer. Timer turns go through showPage, while a finger's swipes are read
 * back in scrollViewDidEndDecelerating. updateTimer runs on reload and whenever the carousel moves
 * into or out of a window.
 */
#include "Platform/UI/Controls/PictureCarousel.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Controls/ImageView.h"

#include <algorithm>
#include <cmath>

namespace ui {

PictureCarousel::PictureCarousel(const Rect& frame)
    : View(frame)
{
    m_scrollView = make<ScrollView>(Rect { 0, 0, frame.width(), frame.height() });
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setDelegate(this);
    addSubview(m_scrollView);

    m_pageControl = make<PageControl>(Rect { 0, frame.height() - kIndicatorHeight, frame.width(), kIndicatorHeight });
    m_pageControl->setHidesForSinglePage(true);
    // The indicator takes no touches; it only shows the page.
    m_pageControl->setUserInteractionEnabled(false);
    addSubview(m_pageControl);
}

void PictureCarousel::reloadData()
{
    // Iterates a copy, since removing pages changes the subview list; only ImageViews are removed.
    for (const auto& page : std::vector<ViewPtr>(m_scrollView->subviews()))
        if (dynamic_cast<ImageView*>(page.get()))
            page->removeFromSuperview();
    auto* source = m_dataSource.get();
    m_pages = source ? std::max(0, source->numberOfPages(*this)) : 0;
    const double width = bounds().width();
    const double height = bounds().height();
    for (int i = 0; i < m_pages; ++i) {
        auto picture = make<ImageView>(Rect { width * i, 0, width, height });
        picture->setContentMode(ContentMode::ScaleAspectFill);
        picture->setClipsToBounds(true);
        // source is non-null here, since pages exist only when a data source answered.
        picture->setImage(source->pictureForPage(*this, i));
        picture->setUserInteractionEnabled(true);
        picture->addGestureRecognizer(std::make_shared<TapGestureRecognizer>(this, &PictureCarousel::tapPage));
        m_scrollView->addSubview(picture);
    }
    // Content is at least one page wide even with no pages.
    m_scrollView->setContentSize({ width * std::max(1, m_pages), height });
    m_pageControl->setNumberOfPages(m_pages);
    m_pageControl->setHidden(m_pages <= 1);
    showPage(0);
    updateTimer();
}

void PictureCarousel::turnToNextPage()
{
    // Wraps: with 3 pages, page 2 turns to (2 + 1) % 3 = 0.
    if (m_pages > 0)
        showPage((m_currentPage + 1) % m_pages);
}

void PictureCarousel::showPage(int page)
{
    m_currentPage = page;
    m_scrollView->setContentOffset({ bounds().width() * page, 0 });
    m_pageControl->setCurrentPage(page);
}

void PictureCarousel::updateTimer()
{
    m_timer.invalidate();
    // No timer out of a window, with one page or fewer, or with an interval of 0 or less.
    if (!window() || m_pages <= 1 || m_turnInterval <= 0)
        return;
    // Weak: the timer never keeps the carousel alive, and dies with it.
    m_timer = foundation::RunLoop::main().scheduleTimer(
        m_turnInterval, true,
        [this, alive = lifetimeToken()] {
            if (!alive.expired())
                turnToNextPage();
        },
        foundation::TimerMode::Default);
}

void PictureCarousel::layoutSubviews()
{
    const auto b = bounds();
    m_scrollView->setFrame({ 0, 0, b.width(), b.height() });
    m_pageControl->setFrame({ 0, b.height() - kIndicatorHeight, b.width(), kIndicatorHeight });
}

void PictureCarousel::didMoveToWindow()
{
    updateTimer();
}

void PictureCarousel::scrollViewDidEndDecelerating(ScrollView& scrollView)
{
    const double width = bounds().width();
    if (width <= 0 || m_pages == 0)
        return;
    // Rounds the offset to the nearest page: offset 650 at width 320 gives 2.03, page 2, clamped
    // within the pages.
    const int page = static_cast<int>(std::lround(scrollView.contentOffset().x / width));
    m_currentPage = std::clamp(page, 0, m_pages - 1);
    m_pageControl->setCurrentPage(m_currentPage);
}

void PictureCarousel::tapPage(TapGestureRecognizer&)
{
    if (m_pages == 0)
        return;
    // Reports m_currentPage rather than the index of the tapped view.
    if (auto* d = m_delegate.get())
        d->didTapPage(*this, m_currentPage);
}

} // namespace ui

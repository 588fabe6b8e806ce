/*
 * Builds the emoticon panel: a paged horizontal scroll view holding one ExpressionView per page,
 * each starting 320 after the last, and a page control under it. As the strip's delegate, the
 * panel moves the dots to the page where the strip stops.
 */
#include "Class/Club/ReplyPanels/ClubEmoticonPanel.h"

#include <cmath>

ClubEmoticonPanel::ClubEmoticonPanel(const ui::Rect& frame, ui::WeakRef<ExpressionViewDelegate> faces)
    : View(frame)
{
    setBackgroundColor(ui::Color::white());
    m_strip = ui::make<ui::ScrollView>(ui::Rect { 0, 0, kPageWidth, kStripHeight });
    m_strip->setPagingEnabled(true);
    m_strip->setShowsHorizontalScrollIndicator(false);
    // The content is 320 times the page count wide, so paging stops exactly on each face view.
    m_strip->setContentSize({ kPageWidth * ExpressionView::kPageCount, kStripHeight });
    m_strip->setDelegate(this);
    for (int page = 0; page < ExpressionView::kPageCount; ++page) {
        auto faceView = ui::make<ExpressionView>(ui::Rect { kPageWidth * page, 0, 315, kStripHeight });
        faceView->loadFacialView(page, { 46, 46 });
        faceView->delegate = faces;
        m_strip->addSubview(faceView);
    }
    addSubview(m_strip);

    m_pageControl = ui::make<ui::PageControl>(ui::Rect { 0, kStripHeight, kPageWidth, 30 });
    m_pageControl->setBackgroundColor(ui::Color::gray());
    m_pageControl->setNumberOfPages(ExpressionView::kPageCount);
    m_pageControl->setCurrentPage(0);
    addSubview(m_pageControl);
}

void ClubEmoticonPanel::scrollViewDidEndDecelerating(ui::ScrollView& scrollView)
{
    // An offset of 640 gives page 2; flooring counts a partly scrolled offset as the page it
    // started from.
    m_pageControl->setCurrentPage(static_cast<int>(std::floor(scrollView.contentOffset().x / kPageWidth)));
}

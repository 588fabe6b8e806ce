/*
 * Keeps a page count and a current page clamped to it, draws a centred row of dots with the
 * current one in its own tint, and turns a tap in the left or right half into a one-page step that
 * sends ValueChanged.
 */
#include "Platform/UI/PageControl.h"

#include <algorithm>

namespace ui {

void PageControl::setNumberOfPages(int pages)
{
    m_numberOfPages = std::max(0, pages);
    // Re-clamps the current page to the new count: page 4 with the count cut to 3 becomes 2.
    setCurrentPage(m_currentPage);
}

void PageControl::setCurrentPage(int page)
{
    m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1));
}

Size PageControl::sizeForNumberOfPages(int pages) const
{
    if (pages <= 0)
        return { 0, 0 };
    // Three pages give 3 * 7 + 2 * 9 = 39 wide, and the height is fixed at 37.
    return { pages * kDotSize + (pages - 1) * kDotSpacing, 37 };
}

void PageControl::draw(DrawList& list) const
{
    if (m_numberOfPages <= 0 || (hidesForSinglePage && m_numberOfPages == 1))
        return;
    const Size total = sizeForNumberOfPages(m_numberOfPages);
    // Bounds 100 wide with 39 of dots put the first dot at x = 30.5.
    double x = (bounds().width() - total.width) / 2;
    const double y = (bounds().height() - kDotSize) / 2;
    for (int i = 0; i < m_numberOfPages; ++i) {
        const Color color = i == m_currentPage ? m_currentPageIndicatorTintColor : m_pageIndicatorTintColor;
        list.add(DrawEllipse { { x, y, kDotSize, kDotSize }, color, true, 1 });
        x += kDotSize + kDotSpacing;
    }
}

void PageControl::touchesEnded(const Touch& touch)
{
    // Read before the base handler runs, so it holds the tracking state of the touch being ended.
    const bool wasTracking = isTracking();
    Control::touchesEnded(touch);
    if (!wasTracking || m_numberOfPages <= 1 || (hidesForSinglePage && m_numberOfPages == 1))
        return;
    const Point p = locationInView(touch, this);
    const int before = m_currentPage;
    // The halves of the bounds decide the direction, not the dot's place; clamping at either end
    // can leave the page unchanged, and then nothing is sent.
    setCurrentPage(p.x < bounds().midX() ? m_currentPage - 1 : m_currentPage + 1);
    if (m_currentPage != before)
        sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void PageControl::setPageIndicatorTintColor(Color color)
{
    if (color == m_pageIndicatorTintColor)
        return;
    m_pageIndicatorTintColor = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(Color color)
{
    if (color == m_currentPageIndicatorTintColor)
        return;
    m_currentPageIndicatorTintColor = color;
    setNeedsDisplay();
}

} // namespace ui

/*
 * Keeps a page count, a current page and a separate displayedPage that draw colours as current.
 * The setters clamp their values and call updateCurrentPageDisplay, which copies the current page
 * into displayedPage and marks the control for display only on a change. A tap in touchesEnded
 * moves one page and respects deferral. Ring styles live in a sparse vector that grows on demand.
 */
#include "Platform/UI/Controls/PageControl.h"

#include <algorithm>

namespace ui {

void PageControl::setNumberOfPages(int pages)
{
    m_numberOfPages = std::max(0, pages);
    // Clamps the current page again into the new range.
    setCurrentPage(m_currentPage);
}

void PageControl::setCurrentPage(int page)
{
    // With zero pages the range is 0..0; the max keeps the low bound at or below the high bound,
    // as std::clamp requires.
    m_currentPage = std::clamp(page, 0, std::max(0, m_numberOfPages - 1));
    updateCurrentPageDisplay();
}

void PageControl::updateCurrentPageDisplay()
{
    if (m_displayedPage == m_currentPage)
        return;
    m_displayedPage = m_currentPage;
    setNeedsDisplay();
}

PageDotStyle PageControl::dotStyle(int page) const
{
    if (page < 0 || page >= static_cast<int>(m_dotStyles.size()))
        return {};
    return m_dotStyles[static_cast<size_t>(page)];
}

void PageControl::setDotStyle(int page, PageDotStyle style)
{
    // An unchanged style returns early, so setting the plain style past the end does not grow the
    // vector.
    if (page < 0 || dotStyle(page) == style)
        return;
    if (page >= static_cast<int>(m_dotStyles.size()))
        m_dotStyles.resize(static_cast<size_t>(page) + 1);
    m_dotStyles[static_cast<size_t>(page)] = style;
    setNeedsDisplay();
}

Size PageControl::sizeForNumberOfPages(int pages) const
{
    if (pages <= 0)
        return { 0, 0 };
    // Three pages give 3·7 + 2·9 = 39 points wide.
    return { pages * kDotSize + (pages - 1) * kDotSpacing, 37 };
}

void PageControl::draw(DrawList& list) const
{
    if (m_numberOfPages <= 0 || (m_hidesForSinglePage && m_numberOfPages == 1))
        return;
    const Size total = sizeForNumberOfPages(m_numberOfPages);
    // Centres the row of dots; x goes negative when the bounds are narrower than the dots.
    double x = (bounds().width() - total.width) / 2;
    const double y = (bounds().height() - kDotSize) / 2;
    for (int i = 0; i < m_numberOfPages; ++i) {
        const Color color = i == m_displayedPage ? m_currentPageIndicatorTintColor : m_pageIndicatorTintColor;
        const Rect dot { x, y, kDotSize, kDotSize };
        list.add(DrawEllipse { dot, color, true, 1 });
        if (const PageDotStyle style = dotStyle(i); style.borderWidth > 0)
            list.add(DrawEllipse { dot, style.borderColor, false, style.borderWidth });
        x += kDotSize + kDotSpacing;
    }
}

void PageControl::touchesEnded(const Touch& touch)
{
    // Read before Control::touchesEnded, which may change it.
    const bool wasTracking = isTracking();
    Control::touchesEnded(touch);
    if (!wasTracking || m_numberOfPages <= 1 || (m_hidesForSinglePage && m_numberOfPages == 1))
        return;
    const Point p = locationInView(touch, this);
    const int before = m_currentPage;
    // A tap left of the midpoint steps back, otherwise forward. At the ends the clamp holds: on
    // page 0, a tap on the left stays at 0 and sends nothing.
    m_currentPage = std::clamp(p.x < bounds().midX() ? m_currentPage - 1 : m_currentPage + 1, 0, m_numberOfPages - 1);
    // While deferring, displayedPage keeps the old page until the owner calls
    // updateCurrentPageDisplay.
    if (!m_defersCurrentPageDisplay)
        updateCurrentPageDisplay();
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

#pragma once
// A row of dots, one per page, the current one in its own colour.

#include "Platform/UI/Controls/Control.h"

#include <vector>

namespace ui {

// The look of one dot beyond its tint: a ring drawn over it.
struct PageDotStyle {
    double borderWidth { 0 };
    Color borderColor { Color::clear() };
    bool operator==(const PageDotStyle&) const = default;
};

class PageControl : public Control {
public:
    using Control::Control;
    std::string className() const override { return "PageControl"; }

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    // Kept within 0 .. numberOfPages - 1. Shown at once, deferring or not.
    void setCurrentPage(int page);
    // While set, a tap changes currentPage but the dots keep showing the old
    // page until updateCurrentPageDisplay(), so the owner can move its pages first.
    bool defersCurrentPageDisplay() const { return m_defersCurrentPageDisplay; }
    void setDefersCurrentPageDisplay(bool defers) { m_defersCurrentPageDisplay = defers; }
    void updateCurrentPageDisplay();
    // The page whose dot is drawn as the current one.
    int displayedPage() const { return m_displayedPage; }
    // Per dot; a page never styled has the plain dot.
    PageDotStyle dotStyle(int page) const;
    void setDotStyle(int page, PageDotStyle style);
    bool hidesForSinglePage() const { return m_hidesForSinglePage; }
    void setHidesForSinglePage(bool value) { changeProperty(m_hidesForSinglePage, value); }
    Color pageIndicatorTintColor() const { return m_pageIndicatorTintColor; }
    void setPageIndicatorTintColor(Color color);
    Color currentPageIndicatorTintColor() const { return m_currentPageIndicatorTintColor; }
    void setCurrentPageIndicatorTintColor(Color color);

    static constexpr double kDotSize = 7;
    static constexpr double kDotSpacing = 9;
    Size sizeForNumberOfPages(int pages) const;
    Size sizeThatFits(Size) const override { return sizeForNumberOfPages(m_numberOfPages); }
    void draw(DrawList& list) const override;
    // A tap left or right of the current dot moves one page and sends ValueChanged.
    void touchesEnded(const Touch& touch) override;

private:
    bool m_hidesForSinglePage { false };
    int m_numberOfPages { 0 };
    int m_currentPage { 0 };
    int m_displayedPage { 0 };
    bool m_defersCurrentPageDisplay { false };
    std::vector<PageDotStyle> m_dotStyles;
    Color m_pageIndicatorTintColor { Color::white(1, 0.5) };
    Color m_currentPageIndicatorTintColor { Color::white() };
};

} // namespace ui

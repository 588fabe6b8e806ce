#pragma once
// A row of dots, one per page, the current one in its own colour.

#include "Platform/UI/Control.h"

namespace ui {

class PageControl : public Control {
public:
    using Control::Control;
    std::string className() const override { return "PageControl"; }

    int numberOfPages() const { return m_numberOfPages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_currentPage; }
    // Kept within 0 .. numberOfPages - 1.
    void setCurrentPage(int page);
    bool hidesForSinglePage { false };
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
    int m_numberOfPages { 0 };
    int m_currentPage { 0 };
    Color m_pageIndicatorTintColor { Color::white(1, 0.5) };
    Color m_currentPageIndicatorTintColor { Color::white() };
};

} // namespace ui

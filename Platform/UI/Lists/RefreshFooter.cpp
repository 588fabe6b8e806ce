#include "Platform/UI/Lists/RefreshFooter.h"

#include <algorithm>

namespace ui {

RefreshFooter::RefreshFooter() : RefreshView("上拉可以加载更多数据", "松开立即加载更多数据", "正在帮你加载数据...") {}

namespace {
// Where the content ends for pulling: a short content counts as filling the view.
double contentBottom(const ScrollView& scroll)
{
    return std::max(scroll.contentSize().height, scroll.bounds().height() - scroll.contentInset().top);
}
} // namespace

bool RefreshFooter::pulledFarEnough(const ScrollView& scroll) const
{
    const double visibleBottom = scroll.contentOffset().y + scroll.bounds().height();
    return visibleBottom >= contentBottom(scroll) + scroll.contentInset().bottom + kHeight;
}

void RefreshFooter::reserveRoom(ScrollView& scroll, bool reserve)
{
    EdgeInsets inset = scroll.contentInset();
    inset.bottom += reserve ? kHeight : -kHeight;
    scroll.setContentInset(inset);
    const double maxY = scroll.maximumContentOffset().y;
    if (!reserve && scroll.contentOffset().y > maxY)
        scroll.setContentOffset({ scroll.contentOffset().x, maxY }, true);
}

void RefreshFooter::place(const ScrollView& scroll)
{
    setFrame({ 0, contentBottom(scroll), scroll.bounds().width(), kHeight });
    if (!subviews().empty())
        subviews().front()->setFrame({ 0, 0, scroll.bounds().width(), kHeight });
}

} // namespace ui

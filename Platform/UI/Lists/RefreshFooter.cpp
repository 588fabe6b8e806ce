#include "Platform/UI/Lists/RefreshFooter.h"

#include "Platform/Foundation/RunLoop.h"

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

void RefreshFooter::didMoveToSuperview()
{
    RefreshView::didMoveToSuperview();
    if (auto* scroll = scrollView())
        scroll->setPullPastEnd(this);
}

void RefreshFooter::scrollViewDidScroll(ScrollView& scroll)
{
    m_wheelPull = 0;
    if (scrollView() == &scroll && scroll.contentOffset().y < scroll.maximumContentOffset().y)
        m_wheelLoadedHere = false;
    RefreshView::scrollViewDidScroll(scroll);
}

void RefreshFooter::scrollViewDidChangeContentSize(ScrollView& scroll)
{
    if (scrollView() == &scroll)
        m_wheelLoadedHere = false;
    RefreshView::scrollViewDidChangeContentSize(scroll);
}

bool RefreshFooter::wheelLoadedHere(const ScrollView& scroll) const
{
    if (!m_wheelLoadedHere)
        return false;
    // A turn begun after the load ended is a person's new try at the end
    // they saw the load leave; the turn that asked, spun on, is not.
    const auto turn = scroll.wheelTurnBegan();
    return !(turn && m_loadEnded && *turn > *m_loadEnded);
}

bool RefreshFooter::takesPullPastEnd(const ScrollView& scroll) const
{
    return scrollView() == &scroll && !isRefreshing() && !wheelLoadedHere(scroll);
}

void RefreshFooter::pulledPastEndByWheel(ScrollView& scroll, double points)
{
    if (!takesPullPastEnd(scroll))
        return;
    m_wheelPull += points;
    if (m_wheelPull < kHeight)
        return;
    m_wheelPull = 0;
    m_wheelLoadedHere = true;
    beginRefreshing();
}

void RefreshFooter::didEndRefreshing(ScrollView&)
{
    m_loadEnded = foundation::RunLoop::main().now();
}

void RefreshFooter::reserveRoom(ScrollView& scroll, bool reserve)
{
    const double endShown = scroll.maximumContentOffset().y;
    EdgeInsets inset = scroll.contentInset();
    inset.bottom += reserve ? kHeight : -kHeight;
    scroll.setContentInset(inset);
    const double maxY = scroll.maximumContentOffset().y;
    // Begun without a finger (the wheel) at the end: come up to show the
    // indicator, where a drag's release settles by itself.
    if (reserve && !scroll.isTracking() && scroll.contentOffset().y >= endShown)
        scroll.setContentOffset({ scroll.contentOffset().x, maxY }, true);
    else if (!reserve && scroll.contentOffset().y > maxY)
        scroll.setContentOffset({ scroll.contentOffset().x, maxY }, true);
}

void RefreshFooter::place(const ScrollView& scroll)
{
    setFrame({ 0, contentBottom(scroll), scroll.bounds().width(), kHeight });
    if (!subviews().empty())
        subviews().front()->setFrame({ 0, 0, scroll.bounds().width(), kHeight });
}

} // namespace ui

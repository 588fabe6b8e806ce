/*
 * Implements the pull-to-refresh state machine shared by header and footer, and the header's
 * geometry. A refresh view starts observing its scroll view once added to it, switches between
 * Idle and Pulling while a drag crosses the threshold, and begins refreshing when let go past it.
 * beginRefreshing and endRefreshing grow and shrink the scroll view's inset through reserveRoom,
 * which each subclass defines together with place and pulledFarEnough.
 */
#include "Platform/UI/Lists/RefreshHeader.h"

namespace ui {

RefreshView::RefreshView(std::string idle, std::string pulling, std::string refreshing)
    : m_texts { std::move(idle), std::move(pulling), std::move(refreshing) }
{
    m_label = make<Label>();
    m_label->setFont(Font::systemFont(13));
    m_label->setTextColor(Color::rgb255(90, 90, 90));
    m_label->setTextAlignment(TextAlignment::Center);
    m_label->setText(m_texts[0]);
    addSubview(m_label);
}

void RefreshView::didMoveToSuperview()
{
    auto* scroll = scrollView();
    if (!scroll)
        return;
    // m_observing keeps the view from registering as an observer more than once however often it
    // is moved.
    if (!m_observing) {
        scroll->addScrollObserver(this);
        m_observing = true;
    }
    place(*scroll);
}

void RefreshView::setState(State state)
{
    m_state = state;
    // m_texts is kept in State order, so the enum value indexes its text.
    m_label->setText(m_texts[static_cast<int>(state)]);
}

void RefreshView::scrollViewDidScroll(ScrollView& scroll)
{
    if (scrollView() != &scroll)
        return;
    place(scroll);
    // Only a live drag switches Pulling and Idle; deceleration and animated scrolls only
    // reposition the view.
    if (m_state == State::Refreshing || !scroll.isDragging())
        return;
    setState(pulledFarEnough(scroll) ? State::Pulling : State::Idle);
}

void RefreshView::scrollViewDidChangeContentSize(ScrollView& scroll)
{
    // A footer stays at the end of the content: after a page is appended it
    // moves below the new rows instead of lying over the first of them.
    if (scrollView() == &scroll)
        place(scroll);
}

void RefreshView::scrollViewDidEndDragging(ScrollView& scroll, bool)
{
    // A release during a refresh changes nothing, so a second pull cannot start a second action.
    if (scrollView() != &scroll || m_state == State::Refreshing)
        return;
    if (pulledFarEnough(scroll))
        beginRefreshing();
    else
        setState(State::Idle);
}

void RefreshView::beginRefreshing()
{
    // Repeated begins are ignored, so the action goes out once per refresh.
    if (m_state == State::Refreshing)
        return;
    setState(State::Refreshing);
    // State is set and room reserved before the action runs, so the action already sees Refreshing
    // and the indicator in view.
    if (auto* scroll = scrollView())
        reserveRoom(*scroll, true);
    m_action.invoke(*this);
}

void RefreshView::endRefreshing()
{
    if (m_state != State::Refreshing)
        return;
    setState(State::Idle);
    if (auto* scroll = scrollView()) {
        reserveRoom(*scroll, false);
        // Called after the room is given back, so subclasses see the final insets.
        didEndRefreshing(*scroll);
    }
}

RefreshHeader::RefreshHeader() : RefreshView("下拉可以刷新", "松开立即刷新", "正在刷新数据中...") {}

bool RefreshHeader::pulledFarEnough(const ScrollView& scroll) const
{
    // Example: with a top inset of 0, the pull counts once the offset reaches -54 or less.
    return scroll.contentOffset().y <= -(scroll.contentInset().top + kHeight);
}

void RefreshHeader::reserveRoom(ScrollView& scroll, bool reserve)
{
    EdgeInsets inset = scroll.contentInset();
    inset.top += reserve ? kHeight : -kHeight;
    scroll.setContentInset(inset);
    // Come to rest showing the indicator, or hide it again.
    const double top = -inset.top;
    if (reserve && !scroll.isTracking()) // after a pull, the release settles there itself
        scroll.setContentOffset({ scroll.contentOffset().x, top }, true);
    else if (!reserve && scroll.contentOffset().y < top)
        scroll.setContentOffset({ scroll.contentOffset().x, top }, true);
}

void RefreshHeader::place(const ScrollView& scroll)
{
    // Sits just above the content origin, inside the room a refresh adds to the top inset.
    setFrame({ 0, -kHeight, scroll.bounds().width(), kHeight });
    if (!subviews().empty())
        subviews().front()->setFrame({ 0, 0, scroll.bounds().width(), kHeight });
}

} // namespace ui

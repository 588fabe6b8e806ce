/*
 * Implements scrolling by moving the view's bounds origin, which serves as the content offset.
 * Drags come through the private Pan recognizer into handlePan, which moves the offset and on
 * release works out a resting offset or page, notifies delegates and times the deceleration. Wheel
 * steps go through scrollByWheel, which can also hand pulls past the bottom to a PullPastEnd such
 * as a refresh footer. Each offset change goes through setOffset so observers get
 * scrollViewDidScroll, and timer callbacks check a lifetime token before touching the view.
 */
#include "Platform/UI/Lists/ScrollView.h"

#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace ui {

// The scroll view's own drag: it begins only in a direction the view can scroll.
class ScrollView::Pan : public PanGestureRecognizer {
public:
    explicit Pan(ScrollView& owner) : m_owner(owner) {}
    std::string className() const override { return "ScrollViewPanGestureRecognizer"; }

    void touchesBegan(const Touch& touch) override
    {
        PanGestureRecognizer::touchesBegan(touch);
        // Tracking starts at touch down, before the pan begins, and any deceleration stops so the
        // finger catches the content.
        m_owner.touchDown();
    }
    void touchesEnded(const Touch& touch) override
    {
        PanGestureRecognizer::touchesEnded(touch);
        m_owner.touchUp();
    }
    void touchesCancelled(const Touch& touch) override
    {
        PanGestureRecognizer::touchesCancelled(touch);
        m_owner.touchUp();
    }

protected:
    bool shouldBegin() override
    {
        // Example: a move of dx 30, dy 5 on a view that can scroll only vertically does not begin
        // a pan.
        if (!m_owner.m_scrollEnabled || !PanGestureRecognizer::shouldBegin())
            return false;
        const double dx = std::abs(lastTouch().windowLocation.x - firstTouch().windowLocation.x);
        const double dy = std::abs(lastTouch().windowLocation.y - firstTouch().windowLocation.y);
        return dx > dy ? m_owner.canScrollHorizontally() : m_owner.canScrollVertically();
    }

private:
    ScrollView& m_owner;
};

ScrollView::ScrollView() : ScrollView(Rect {}) {}

ScrollView::ScrollView(const Rect& frame) : View(frame)
{
    // Content outside the bounds, which is the visible window onto it, is not drawn.
    setClipsToBounds(true);
    m_pan = std::make_shared<Pan>(*this);
    m_pan->addTarget(this, &ScrollView::handlePan);
    addGestureRecognizer(m_pan);
}

ScrollView::~ScrollView()
{
    // Timer callbacks capture this, so both are invalidated, and the run loop's tracking mode
    // turned on by a drag is turned off again.
    if (m_decelerationTimer)
        m_decelerationTimer->invalidate();
    if (m_animationTimer)
        m_animationTimer->invalidate();
    if (m_dragging)
        foundation::RunLoop::main().setTracking(false);
}

void ScrollView::setContentSize(Size size)
{
    if (m_contentSize == size)
        return;
    m_contentSize = size;
    setNeedsDisplay(); // the scroll indicators
    // A list reloaded shorter (another tab, a page shown in place of a longer
    // one) would otherwise rest past its end over a blank view.
    keepOffsetWithinContent();
    notify([this](ScrollViewDelegate& d) { d.scrollViewDidChangeContentSize(*this); });
}

void ScrollView::keepOffsetWithinContent()
{
    // While a finger holds the content it stays put; touchUp runs this again once the finger
    // lifts.
    if (fingerHolds())
        return;
    const Point max = maximumContentOffset();
    const Point offset = contentOffset();
    // Only the end: what lies above the top (a refresh header's room) is the insets' and the pulls' own.
    const Point within { std::min(offset.x, max.x), std::min(offset.y, max.y) };
    if (!(within == offset))
        setOffset(within);
}

void ScrollView::setContentInset(EdgeInsets inset)
{
    // Changing the inset does not move the offset; callers such as reserveRoom set it themselves.
    if (changeProperty(m_contentInset, inset))
        setNeedsLayout();
}

Point ScrollView::minimumContentOffset() const
{
    return { -m_contentInset.left, -m_contentInset.top };
}

Point ScrollView::maximumContentOffset() const
{
    const Point min = minimumContentOffset();
    // Example: content height 1000, bottom inset 54, view height 600 → maximum y 454; content
    // shorter than the view gives the minimum instead.
    return { std::max(min.x, m_contentSize.width + m_contentInset.right - bounds().width()),
             std::max(min.y, m_contentSize.height + m_contentInset.bottom - bounds().height()) };
}

bool ScrollView::canScrollHorizontally() const
{
    // alwaysBounce lets a drag move content that already fits.
    return m_alwaysBounceHorizontal
        || m_contentSize.width + m_contentInset.left + m_contentInset.right > bounds().width();
}

bool ScrollView::canScrollVertically() const
{
    return m_alwaysBounceVertical
        || m_contentSize.height + m_contentInset.top + m_contentInset.bottom > bounds().height();
}

void ScrollView::setOffset(Point offset)
{
    Rect b = bounds();
    // An unchanged offset sends no scroll notification.
    if (b.origin == offset)
        return;
    b.origin = offset;
    setBounds(b);
    contentOffsetDidChange();
    notify([this](ScrollViewDelegate& d) { d.scrollViewDidScroll(*this); });
}

void ScrollView::setContentOffset(Point offset, bool animated)
{
    // A new offset cancels the previous animation's end callback.
    if (m_animationTimer) {
        m_animationTimer->invalidate();
        m_animationTimer.reset();
    }
    // Even when animated, the offset jumps at once; the timer only reports the animation's end
    // after kScrollAnimationDuration.
    setOffset(offset);
    if (!animated)
        return;
    auto life = lifetimeToken();
    m_animationTimer = foundation::RunLoop::main().after(kScrollAnimationDuration, [this, life] {
        if (life.expired())
            return;
        m_animationTimer.reset();
        notify([this](ScrollViewDelegate& d) { d.scrollViewDidEndScrollingAnimation(*this); });
    });
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated)
{
    Point offset = contentOffset();
    const Rect b = bounds();
    // Moves only as far as needed: to the rect's leading edge if it starts before the view, else
    // to its trailing edge if it ends after. Example: view y 0 to 600, rect y 550 to 650 → offset
    // y 50, then clamped to the allowed range.
    if (rect.minX() < b.minX())
        offset.x = rect.minX();
    else if (rect.maxX() > b.maxX())
        offset.x = rect.maxX() - b.width();
    if (rect.minY() < b.minY())
        offset.y = rect.minY();
    else if (rect.maxY() > b.maxY())
        offset.y = rect.maxY() - b.height();
    const Point min = minimumContentOffset(), max = maximumContentOffset();
    offset = { std::clamp(offset.x, min.x, max.x), std::clamp(offset.y, min.y, max.y) };
    setContentOffset(offset, animated);
}

void ScrollView::touchDown()
{
    m_tracking = true;
    stopDecelerating();
}

void ScrollView::touchUp()
{
    if (m_dragging)
        return; // the drag's release settles the offset
    m_tracking = false;
    // The content may have become shorter while the finger held it still.
    keepOffsetWithinContent();
}

void ScrollView::stopDecelerating()
{
    if (m_decelerationTimer)
        m_decelerationTimer->invalidate();
    m_decelerationTimer.reset();
    m_decelerating = false;
}

void ScrollView::handlePan(PanGestureRecognizer& pan)
{
    switch (pan.state()) {
    case GestureRecognizerState::Began:
        m_dragging = true;
        m_tracking = true;
        m_lastTranslation = {};
        // A drag takes over from any running animated scroll.
        if (m_animationTimer) {
            m_animationTimer->invalidate();
            m_animationTimer.reset();
        }
        foundation::RunLoop::main().setTracking(true);
        notify([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDragging(*this); });
        // Falls through so the movement that began the pan is applied too.
        [[fallthrough]];
    case GestureRecognizerState::Changed: {
        const Point t = pan.translationInView(this);
        // The recognizer's translation adds up from the pan's start, so the step is its change
        // since the last call.
        Point delta { t.x - m_lastTranslation.x, t.y - m_lastTranslation.y };
        m_lastTranslation = t;
        if (!canScrollHorizontally())
            delta.x = 0;
        if (!canScrollVertically())
            delta.y = 0;
        const Point min = minimumContentOffset(), max = maximumContentOffset();
        Point offset = contentOffset();
        auto moveAxis = [&](double value, double d, double lo, double hi) {
            double next = value - d;
            // Example: at offset 0 with minimum 0, a finger moving down 20 gives next -20; with
            // bouncing the offset becomes -10, without it 0.
            if (next < lo || next > hi) {
                if (!m_bounces)
                    return std::clamp(next, lo, hi);
                // Beyond the edge the content follows at half the finger's pace.
                next = value - d / 2;
            }
            return next;
        };
        offset.x = moveAxis(offset.x, delta.x, min.x, max.x);
        offset.y = moveAxis(offset.y, delta.y, min.y, max.y);
        setOffset(offset);
        break;
    }
    case GestureRecognizerState::Ended:
    case GestureRecognizerState::Cancelled:
        // Only a drag that began is released.
        if (m_dragging)
            release(pan.velocityInView(this));
        break;
    default:
        break;
    }
}

void ScrollView::release(Point velocity)
{
    m_dragging = false;
    foundation::RunLoop::main().setTracking(false);
    const Point offset = contentOffset();
    // Where the content comes to rest, within the insets as they are when asked.
    const auto restingOffset = [&] {
        const Point min = minimumContentOffset(), max = maximumContentOffset();
        Point target = offset;
        if (m_pagingEnabled) {
            auto page = [](double value, double pageSize, double v, double lo, double hi) {
                if (pageSize <= 0)
                    return value;
                double p = std::round(value / pageSize);
                // Example: page 600, offset 700 → page 1 (600) at rest; flicked with velocity
                // below -300 it goes to ceil → 1200, above 300 floor → 600.
                if (v < -300)
                    p = std::ceil(value / pageSize - 1e-9); // the finger flicked towards later pages
                else if (v > 300)
                    p = std::floor(value / pageSize + 1e-9);
                return std::clamp(p * pageSize, lo, hi);
            };
            target.x = page(offset.x, bounds().width(), velocity.x, min.x, max.x);
            target.y = page(offset.y, bounds().height(), velocity.y, min.y, max.y);
        } else {
            const double projection = 0.35; // seconds of the release speed the content keeps going
            // Example: offset 100 and velocity -1000 → target 100 + 350 = 450, clamped to the
            // allowed range.
            target.x = canScrollHorizontally() ? std::clamp(offset.x - velocity.x * projection, min.x, max.x) : offset.x;
            target.y = canScrollVertically() ? std::clamp(offset.y - velocity.y * projection, min.y, max.y) : offset.y;
        }
        return target;
    };
    // Paging always decelerates, even when already on a page.
    const bool willDecelerate = m_pagingEnabled || !(restingOffset() == offset);
    // The callbacks may change the insets (pull-to-refresh), so the resting place is asked again after them.
    notify([this, willDecelerate](ScrollViewDelegate& d) { d.scrollViewDidEndDragging(*this, willDecelerate); });
    if (!willDecelerate) {
        // Without deceleration tracking ends at once, and no deceleration callbacks follow.
        m_tracking = false;
        return;
    }
    const Point target = restingOffset();
    m_decelerating = true;
    notify([this](ScrollViewDelegate& d) { d.scrollViewWillBeginDecelerating(*this); });
    // The offset jumps to the target; the timer only marks when deceleration ends.
    setOffset(target);
    auto life = lifetimeToken();
    m_decelerationTimer = foundation::RunLoop::main().after(kDecelerationDuration, [this, life] {
        if (life.expired())
            return;
        m_decelerationTimer.reset();
        m_decelerating = false;
        m_tracking = false;
        notify([this](ScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
    });
}

void ScrollView::wheelTurnedOver()
{
    const double now = foundation::RunLoop::main().now();
    // A clock set back (a test's) starts a new turn too.
    if (!m_lastWheelTurned || now < *m_lastWheelTurned || now - *m_lastWheelTurned >= kWheelTurnRest)
        m_wheelTurnBegan = now;
    // The turn start is kept while clicks come closer than kWheelTurnRest apart.
    m_lastWheelTurned = now;
}

Point ScrollView::wheelOffset(Point steps) const
{
    const Point min = minimumContentOffset(), max = maximumContentOffset();
    const Point offset = contentOffset();
    auto axis = [this](double value, double step, bool canScroll, double page, double lo, double hi) {
        if (!canScroll || step == 0)
            return value;
        // Steps are scaled by kWheelStepPoints; paging below replaces that with whole pages.
        double next = value + step * kWheelStepPoints;
        if (m_pagingEnabled) {
            if (page <= 0)
                return value;
            // From the page shown: one half turned counts as the nearer one.
            next = (std::round(value / page) + step) * page;
        }
        next = std::clamp(next, lo, hi);
        // Only that way: content left beyond its end stays until a drag brings it back.
        return (step > 0 ? next > value : next < value) ? next : value;
    };
    return { axis(offset.x, steps.x, canScrollHorizontally(), bounds().width(), min.x, max.x),
             axis(offset.y, steps.y, canScrollVertically(), bounds().height(), min.y, max.y) };
}

double ScrollView::wheelPullPastEnd(Point steps) const
{
    // Only where a drag could pull the content beyond its end.
    if (steps.y <= 0 || !m_bounces || !canScrollVertically())
        return 0;
    const PullPastEnd* pull = m_pullPastEnd.get();
    if (!pull || !pull->takesPullPastEnd(*this))
        return 0;
    // The part of this step's travel that lands beyond the maximum offset; 0 when the step stays
    // within.
    return std::max(0.0, contentOffset().y + steps.y * kWheelStepPoints - maximumContentOffset().y);
}

bool ScrollView::canScrollByWheel(Point steps) const
{
    // The wheel is ignored during a drag, or when scrolling or the pan is disabled.
    if (!m_scrollEnabled || !m_pan->isEnabled() || m_dragging)
        return false;
    if (wheelPullPastEnd(steps) > 0)
        return true;
    // A paged view can move when a whole page lies that way.
    auto direction = [](double step) { return step > 0 ? 1.0 : step < 0 ? -1.0 : 0.0; };
    // A fractional touchpad step might not yet add up to a page, so a paged view is probed with
    // one whole step that way.
    const Point probe = m_pagingEnabled ? Point { direction(steps.x), direction(steps.y) } : steps;
    return !(wheelOffset(probe) == contentOffset());
}

bool ScrollView::scrollByWheel(Point steps)
{
    if (!canScrollByWheel(steps))
        return false;
    // Measured before the move, because after it the offset already sits at the end.
    const double pastEnd = wheelPullPastEnd(steps);
    if (m_pagingEnabled) {
        // A touchpad's fractions add up to whole pages; a turn the other way starts afresh.
        auto wholePages = [](double& fraction, double step) {
            if (fraction * step < 0)
                fraction = 0;
            fraction += step;
            // Example: steps 0.4, 0.4, 0.4 give 0, 0, then 1 page, leaving 0.2; the epsilon keeps
            // 0.9999999999 from counting as no page.
            const double pages = std::trunc(fraction + (fraction > 0 ? 1e-9 : -1e-9));
            fraction -= pages;
            return pages;
        };
        steps = { wholePages(m_wheelPageFraction.x, steps.x), wholePages(m_wheelPageFraction.y, steps.y) };
    }
    const Point target = wheelOffset(steps);
    const bool moves = !(target == contentOffset());
    if (moves) {
        setOffset(target);
        // A paged wheel move reports its end the way a paged drag's deceleration does.
        if (m_pagingEnabled)
            notify([this](ScrollViewDelegate& d) { d.scrollViewDidEndDecelerating(*this); });
    }
    // After the move: what the move shows of the end is the start of the pull.
    auto keepAlive = weak_from_this().lock(); // the pull's action may drop this view
    if (auto* pull = m_pullPastEnd.get(); pull && pastEnd > 0) {
        pull->pulledPastEndByWheel(*this, pastEnd);
        // Reports handled even when the offset did not move, since the pull took the step.
        return true;
    }
    return moves;
}

void ScrollView::draw(DrawList& list) const
{
    // Indicators show only while the content is dragged or decelerating.
    if (!(m_dragging || m_decelerating))
        return;
    // Scroll indicators while the content moves.
    const Rect b = bounds();
    const Color bar = Color::black().withAlpha(0.35);
    if (m_showsVerticalScrollIndicator && m_contentSize.height > b.height() && b.height() > 0) {
        // Example: view 600 high, content 1800 → bar 200 long with 400 to travel; at offset 600
        // the fraction is 0.5, so the bar starts at y 800.
        const double length = std::max(20.0, b.height() * b.height() / m_contentSize.height);
        const double travel = b.height() - length;
        const double fraction = std::clamp(b.y() / (m_contentSize.height - b.height()), 0.0, 1.0);
        list.add(DrawFill { { b.maxX() - 4, b.y() + travel * fraction, 2.5, length }, bar, 1.25 });
    }
    if (m_showsHorizontalScrollIndicator && m_contentSize.width > b.width() && b.width() > 0) {
        const double length = std::max(20.0, b.width() * b.width() / m_contentSize.width);
        const double travel = b.width() - length;
        const double fraction = std::clamp(b.x() / (m_contentSize.width - b.width()), 0.0, 1.0);
        list.add(DrawFill { { b.x() + travel * fraction, b.maxY() - 4, length, 2.5 }, bar, 1.25 });
    }
}

} // namespace ui

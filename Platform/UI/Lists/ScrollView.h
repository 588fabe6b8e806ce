#pragma once
// A view whose bounds origin is the offset of a larger content. A drag (its
// own pan recognizer) moves the offset; on release it snaps to pages, comes
// back from beyond the edges, and reports the end of deceleration. While the
// finger drags, the main run loop is in tracking mode, so default-mode timers
// hold their ticks. A mouse wheel moves it too (scrollByWheel; which view
// takes the wheel: WheelScrolling.h). A content that becomes shorter than
// where it is shown from brings the offset back to its end, as the phone's
// does, unless a finger holds it: the finger's release brings it back.

#include "Platform/Foundation/Timer.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Views/View.h"

#include <optional>
#include <vector>

namespace ui {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView&) {}
    virtual void scrollViewWillBeginDragging(ScrollView&) {}
    virtual void scrollViewDidEndDragging(ScrollView&, bool /*willDecelerate*/) {}
    virtual void scrollViewWillBeginDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndDecelerating(ScrollView&) {}
    virtual void scrollViewDidEndScrollingAnimation(ScrollView&) {}
    // The content grew or shrank (rows appended, say): what lies at its end follows it.
    virtual void scrollViewDidChangeContentSize(ScrollView&) {}
};

// What acts on a pull past the end of a scroll view's content (a refresh
// footer). A wheel turned on down at the content's end pulls there, as a drag
// beyond the end would, though the content itself stays at its end.
class PullPastEnd {
public:
    virtual ~PullPastEnd() = default;
    // Whether a pull now would act (a footer not refreshing already).
    virtual bool takesPullPastEnd(const ScrollView& scroll) const = 0;
    // The wheel turned on this many points past the end.
    virtual void pulledPastEndByWheel(ScrollView& scroll, double points) = 0;
};

class ScrollView : public View {
public:
    ScrollView();
    explicit ScrollView(const Rect& frame);
    ~ScrollView() override;
    std::string className() const override { return "ScrollView"; }

    Size contentSize() const { return m_contentSize; }
    virtual void setContentSize(Size size);
    Point contentOffset() const { return bounds().origin; }
    // Animated: the offset is final at once; scrollViewDidEndScrollingAnimation follows.
    void setContentOffset(Point offset, bool animated = false);
    EdgeInsets contentInset() const { return m_contentInset; }
    // Where the content rests changes: marks layout.
    void setContentInset(EdgeInsets inset);
    void scrollRectToVisible(const Rect& rect, bool animated);

    bool isPagingEnabled() const { return m_pagingEnabled; }
    void setPagingEnabled(bool enabled) { changeProperty(m_pagingEnabled, enabled); }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { changeProperty(m_bounces, bounces); }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool bounce) { changeProperty(m_alwaysBounceVertical, bounce); }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool bounce) { changeProperty(m_alwaysBounceHorizontal, bounce); }
    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled) { changeProperty(m_scrollEnabled, enabled); }
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontalScrollIndicator; }
    void setShowsHorizontalScrollIndicator(bool shows) { changeProperty(m_showsHorizontalScrollIndicator, shows); }
    bool showsVerticalScrollIndicator() const { return m_showsVerticalScrollIndicator; }
    void setShowsVerticalScrollIndicator(bool shows) { changeProperty(m_showsVerticalScrollIndicator, shows); }
    bool scrollsToTop() const { return m_scrollsToTop; }
    void setScrollsToTop(bool scrolls) { changeProperty(m_scrollsToTop, scrolls); }

    ScrollViewDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(WeakRef<ScrollViewDelegate> delegate) { m_delegate = delegate; }
    // Parts of the platform (pull-to-refresh) that follow the scrolling beside the delegate.
    void addScrollObserver(WeakRef<ScrollViewDelegate> observer) { m_observers.push_back(observer); }
    // What a wheel turned on at the content's end pulls (the refresh footer).
    void setPullPastEnd(WeakRef<PullPastEnd> pull) { m_pullPastEnd = pull; }

    bool isTracking() const { return m_tracking; }
    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_decelerating; }
    PanGestureRecognizer& panGestureRecognizer() const { return *m_pan; }

    Point minimumContentOffset() const;
    Point maximumContentOffset() const;
    bool canScrollHorizontally() const;
    bool canScrollVertically() const;

    // The mouse wheel and a touchpad's two-finger scroll, in steps towards
    // later content (x right, y down): a wheel's click is one step, a
    // touchpad gives fractions. A paged view turns one page per whole step
    // (a touchpad's fractions add up) and reports the end of deceleration, as
    // a flick that settles on a page does; any other view moves
    // kWheelStepPoints a step. Either stays within its content, where a drag
    // comes to rest. Turned on down at the end of a view that a drag could
    // pull beyond it, the steps past the end pull there (setPullPastEnd), so
    // a refresh footer loads more as after a drag. True when the content
    // moved or the pull was taken.
    bool scrollByWheel(Point steps);
    // Whether a wheel turned that way moves this view: scrolling is on, no
    // finger drags it, and its content has room left in that direction, or
    // what lies past its end takes the pull.
    bool canScrollByWheel(Point steps) const;
    // A wheel's click moves the content 40 points: about one row of the
    // app's lists (44 points and more) or three lines of its 13-point text,
    // what a desktop scrolls for a click; eight clicks move a little over
    // half of the 568-point screen.
    static constexpr double kWheelStepPoints = 40;
    // The wheel turned over this view, whichever view it moves: ui::scrollByWheel
    // tells every scroll view under the pointer. Clicks less than
    // kWheelTurnRest apart make one turn of the wheel; a pause begins the next.
    void wheelTurnedOver();
    // When the latest turn of the wheel over this view began, on the run
    // loop's clock; nullopt before the first.
    std::optional<double> wheelTurnBegan() const { return m_wheelTurnBegan; }
    // Longer than the gaps between the clicks of one spin of a wheel, shorter
    // than a person's pause to look before the next.
    static constexpr double kWheelTurnRest = 0.5;

    // How long the release takes to settle, on the run loop's clock.
    static constexpr double kDecelerationDuration = 0.35;
    static constexpr double kScrollAnimationDuration = 0.3;

    void draw(DrawList& list) const override;

protected:
    // The offset changed: subclasses bring their visible content up to date.
    virtual void contentOffsetDidChange() {}
    template<class F>
    void notify(F&& call);

private:
    class Pan;
    friend class Pan;
    void handlePan(PanGestureRecognizer& pan);
    void touchDown();
    void touchUp();
    void release(Point velocity);
    void stopDecelerating();
    // A finger is down on the view (dragging it or not); after its release the view settles by itself.
    bool fingerHolds() const { return m_dragging || (m_tracking && !m_decelerating); }
    // An offset past the end of the content comes back to the end, unless a finger holds the view.
    void keepOffsetWithinContent();
    void setOffset(Point offset);
    // Where steps of the wheel take the content; a paged view's steps are whole pages.
    Point wheelOffset(Point steps) const;
    // How far the steps reach past the end of the content, when what lies there takes the pull; else 0.
    double wheelPullPastEnd(Point steps) const;

    Size m_contentSize;
    EdgeInsets m_contentInset;
    bool m_pagingEnabled { false };
    bool m_bounces { true };
    bool m_alwaysBounceVertical { false };
    bool m_alwaysBounceHorizontal { false };
    bool m_scrollEnabled { true };
    bool m_showsHorizontalScrollIndicator { true };
    bool m_showsVerticalScrollIndicator { true };
    bool m_scrollsToTop { true };
    WeakRef<ScrollViewDelegate> m_delegate;
    std::vector<WeakRef<ScrollViewDelegate>> m_observers;
    WeakRef<PullPastEnd> m_pullPastEnd;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    Point m_lastTranslation;
    // The part of a page a touchpad has scrolled a paged view so far.
    Point m_wheelPageFraction;
    std::optional<double> m_wheelTurnBegan;
    std::optional<double> m_lastWheelTurned;
    bool m_tracking { false };
    bool m_dragging { false };
    bool m_decelerating { false };
    foundation::TimerPtr m_decelerationTimer;
    foundation::TimerPtr m_animationTimer;
};

template<class F>
void ScrollView::notify(F&& call)
{
    auto keepAlive = weak_from_this().lock(); // a callback may drop this view
    auto observers = m_observers;
    for (auto& observer : observers)
        if (auto* o = observer.get())
            call(*o);
    if (auto* d = m_delegate.get())
        call(*d);
}

} // namespace ui

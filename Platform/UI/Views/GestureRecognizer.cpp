/*
 * Base state machine and four concrete recognizers. Each touch callback first records the touch in
 * the base class and then decides whether to move the state. All state changes go through
 * setState. A move from Possible to Began or Ended must pass shouldBegin and the arbiter. Once
 * Ended, Cancelled or Failed, the state stays put until reset. Long press relies on a main
 * run-loop timer, and pan tracks its velocity between moves.
 */
#include "Platform/UI/Views/GestureRecognizer.h"

#include "Platform/Foundation/RunLoop.h"

#include <algorithm>
#include <cmath>

namespace ui {

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::removeTarget(const void* target)
{
    // A null target removes every action, not only those with a null target.
    std::erase_if(m_actions, [&](const auto& action) { return target == nullptr || action.target() == target; });
}

Point GestureRecognizer::locationInView(const View* view) const
{
    return ui::locationInView(m_lastTouch, view);
}

void GestureRecognizer::touchesBegan(const Touch& touch)
{
    m_firstTouch = touch;
    m_lastTouch = touch;
}

void GestureRecognizer::touchesMoved(const Touch& touch)
{
    m_lastTouch = touch;
}

void GestureRecognizer::touchesEnded(const Touch& touch)
{
    m_lastTouch = touch;
}

void GestureRecognizer::touchesCancelled(const Touch& touch)
{
    m_lastTouch = touch;
    // A running gesture ends as Cancelled and sends its actions. One still Possible becomes Failed
    // silently, and a finished one is left as it is.
    if (isRunning())
        setState(State::Cancelled);
    else if (m_state == State::Possible)
        setState(State::Failed);
}

void GestureRecognizer::reset()
{
    // Sets the state directly, so no actions are sent and no arbiter is asked.
    m_state = State::Possible;
}

void GestureRecognizer::fail()
{
    if (m_state == State::Possible)
        setState(State::Failed);
    else if (isRunning())
        setState(State::Cancelled);
}

bool GestureRecognizer::canRunTogether(GestureRecognizer& a, GestureRecognizer& b)
{
    // Each delegate is asked with its own recognizer first, and either one saying yes is enough.
    if (auto* d = a.delegate(); d && d->shouldRecognizeSimultaneouslyWithGestureRecognizer(a, b))
        return true;
    if (auto* d = b.delegate(); d && d->shouldRecognizeSimultaneouslyWithGestureRecognizer(b, a))
        return true;
    return false;
}

bool GestureRecognizer::shouldBegin()
{
    // A disabled recognizer, or one attached to no view, never leaves Possible through Began or
    // Ended.
    if (!m_enabled || !m_view)
        return false;
    if (auto* d = m_delegate.get(); d && !d->gestureRecognizerShouldBegin(*this))
        return false;
    return true;
}

void GestureRecognizer::setState(State state)
{
    // Recognized is Ended, so a tap goes straight from Possible to Ended and passes the same
    // checks as a gesture that begins.
    if (m_state == State::Possible && (state == State::Began || state == State::Ended)) {
        if (!shouldBegin() || (m_arbiter && !m_arbiter->mayBegin(*this))) {
            // A refusal fails the recognizer without sending any actions.
            m_state = State::Failed;
            return;
        }
        m_state = state;
        if (m_arbiter)
            m_arbiter->didBegin(*this);
        sendActions();
        return;
    }
    // A finished state is final until reset, so a late Changed after Ended is ignored.
    if (isFinished())
        return;
    m_state = state;
    if (state != State::Failed && state != State::Possible)
        sendActions();
}

void GestureRecognizer::sendActions()
{
    auto keepAlive = weak_from_this().lock(); // an action may detach this recognizer
    // Iterates a copy so that an action that adds or removes targets does not disturb the loop.
    // Actions whose target has died are pruned afterwards.
    auto actions = m_actions;                // or remove targets
    for (auto& action : actions)
        action.invoke(*this);
    std::erase_if(m_actions, [](const auto& action) { return !action.isTargetAlive(); });
}

double GestureRecognizer::distanceFromStart(const Touch& touch) const
{
    return std::hypot(touch.windowLocation.x - m_firstTouch.windowLocation.x,
                      touch.windowLocation.y - m_firstTouch.windowLocation.y);
}

// Tap.

void TapGestureRecognizer::touchesMoved(const Touch& touch)
{
    GestureRecognizer::touchesMoved(touch);
    // Strictly greater: moving exactly allowableMovement points still counts as a tap.
    if (state() == State::Possible && distanceFromStart(touch) > m_allowableMovement)
        setState(State::Failed);
}

void TapGestureRecognizer::touchesEnded(const Touch& touch)
{
    GestureRecognizer::touchesEnded(touch);
    if (state() != State::Possible)
        return;
    // tapCount must reach numberOfTapsRequired. With 2 required, a touch ending with tapCount 1
    // fails.
    if (distanceFromStart(touch) > m_allowableMovement || touch.tapCount < m_numberOfTapsRequired)
        setState(State::Failed);
    else
        setState(Recognized);
}

// Long press.

LongPressGestureRecognizer::~LongPressGestureRecognizer()
{
    if (m_timer)
        m_timer->invalidate();
}

void LongPressGestureRecognizer::touchesBegan(const Touch& touch)
{
    GestureRecognizer::touchesBegan(touch);
    // A new press cancels the timer of the previous one.
    if (m_timer)
        m_timer->invalidate();
    auto life = lifetimeToken();
    m_timer = foundation::RunLoop::main().after(m_minimumPressDuration, [this, life] {
        // The lifetime token stops the callback from touching a recognizer that has been destroyed
        // before the timer fires.
        if (life.expired())
            return;
        m_timer.reset();
        // The state is checked again because the press may have failed or ended while the timer
        // waited.
        if (state() == State::Possible)
            setState(State::Began);
    });
}

void LongPressGestureRecognizer::touchesMoved(const Touch& touch)
{
    GestureRecognizer::touchesMoved(touch);
    if (state() == State::Possible) {
        if (distanceFromStart(touch) > m_allowableMovement)
            setState(State::Failed);
    } else if (isRunning()) {
        // After Began, every move sends Changed whatever the distance. The movement limit applies
        // only before the press is recognized.
        setState(State::Changed);
    }
}

void LongPressGestureRecognizer::touchesEnded(const Touch& touch)
{
    GestureRecognizer::touchesEnded(touch);
    // Lifting before the timer fires leaves the state Possible, so the press fails.
    if (isRunning())
        setState(State::Ended);
    else if (state() == State::Possible)
        setState(State::Failed);
}

void LongPressGestureRecognizer::touchesCancelled(const Touch& touch)
{
    GestureRecognizer::touchesCancelled(touch);
}

void LongPressGestureRecognizer::reset()
{
    if (m_timer)
        m_timer->invalidate();
    // Invalidates and drops any pending timer, so a stale press cannot begin after the reset.
    m_timer.reset();
    GestureRecognizer::reset();
}

// Pan.

Point PanGestureRecognizer::translationInView(const View*) const
{
    // Window movement plus the base from setTranslation. With the finger 30 points right and no
    // base, x is 30.
    return { lastTouch().windowLocation.x - firstTouch().windowLocation.x + m_translationBase.x,
             lastTouch().windowLocation.y - firstTouch().windowLocation.y + m_translationBase.y };
}

void PanGestureRecognizer::setTranslation(Point translation, const View*)
{
    // Solves for the base so that translationInView returns the given value now. With the finger
    // 30 right, setTranslation({0, 0}) sets base x to -30, and a later position 40 right reads 10.
    m_translationBase = { translation.x - (lastTouch().windowLocation.x - firstTouch().windowLocation.x),
                          translation.y - (lastTouch().windowLocation.y - firstTouch().windowLocation.y) };
}

Point PanGestureRecognizer::velocityInView(const View*) const
{
    return m_velocity;
}

void PanGestureRecognizer::touchesBegan(const Touch& touch)
{
    GestureRecognizer::touchesBegan(touch);
    m_previousTouch = touch;
    m_translationBase = {};
    m_velocity = {};
}

void PanGestureRecognizer::touchesMoved(const Touch& touch)
{
    // Velocity comes from this move against the previous touch only. The same timestamp or an
    // earlier one gives zero.
    const double dt = touch.timestamp - m_previousTouch.timestamp;
    if (dt > 0)
        m_velocity = { (touch.windowLocation.x - m_previousTouch.windowLocation.x) / dt,
                       (touch.windowLocation.y - m_previousTouch.windowLocation.y) / dt };
    else
        m_velocity = {};
    m_previousTouch = touch;
    GestureRecognizer::touchesMoved(touch);
    if (state() == State::Possible) {
        // Inclusive: exactly 10 points begins the pan, unlike the strict limit used for taps.
        if (distanceFromStart(touch) >= kHysteresis)
            setState(State::Began);
    } else if (isRunning()) {
        setState(State::Changed);
    }
}

void PanGestureRecognizer::touchesEnded(const Touch& touch)
{
    GestureRecognizer::touchesEnded(touch);
    if (isRunning())
        setState(State::Ended);
    else if (state() == State::Possible)
        setState(State::Failed);
}

void PanGestureRecognizer::touchesCancelled(const Touch& touch)
{
    GestureRecognizer::touchesCancelled(touch);
}

void PanGestureRecognizer::reset()
{
    m_translationBase = {};
    m_velocity = {};
    GestureRecognizer::reset();
}

// Swipe.

void SwipeGestureRecognizer::touchesMoved(const Touch& touch)
{
    GestureRecognizer::touchesMoved(touch);
    if (state() != State::Possible)
        return;
    const double dx = touch.windowLocation.x - firstTouch().windowLocation.x;
    const double dy = touch.windowLocation.y - firstTouch().windowLocation.y;
    // A tie counts as horizontal. dx = 60 and dy = 20 is horizontal and rightward, with along 60
    // and across 20.
    const bool horizontal = std::abs(dx) >= std::abs(dy);
    const double along = horizontal ? std::abs(dx) : std::abs(dy);
    if (along < kMinimumDistance)
        return;
    unsigned moved = horizontal ? (dx > 0 ? SwipeDirectionRight : SwipeDirectionLeft)
                                : (dy > 0 ? SwipeDirectionDown : SwipeDirectionUp);
    const double across = horizontal ? std::abs(dy) : std::abs(dx);
    // The stroke must be an allowed direction and stay within half its length off-axis. In the
    // example, across 20 is at most 30, so it is recognized. With dy = 35 it fails.
    if ((m_direction & moved) && across <= along / 2)
        setState(Recognized);
    else
        setState(State::Failed);
}

void SwipeGestureRecognizer::touchesEnded(const Touch& touch)
{
    // The final touch gets the same test as a move. A stroke still shorter than 50 points then
    // fails.
    touchesMoved(touch);
    if (state() == State::Possible)
        setState(State::Failed);
}

} // namespace ui

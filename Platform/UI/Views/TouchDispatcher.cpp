/*
 * Runs one touch session at a time. touchBegan lays out, hit-tests and collects recognizers; each
 * phase then goes first to the recognizers and then to the hit view, unless the view's touch was
 * cancelled. While a session runs, the dispatcher is its recognizers' arbiter: mayBegin refuses a
 * recognizer when another that cannot run with it has already recognized. didBegin fails the
 * others and, if the winner cancels touches in view, cancels the view's touch. Delivery loops walk
 * a copy of the recognizer list and recheck m_session, because any callback may end or replace the
 * session.
 */
#include "Platform/UI/Views/TouchDispatcher.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Controls/Control.h"

#include <cmath>

namespace ui {

TouchDispatcher::TouchDispatcher(std::shared_ptr<View> root) : m_root(root) {}

TouchDispatcher::~TouchDispatcher()
{
    // Ends a running session without sending touchesCancelled to anyone.
    if (m_session)
        finish();
}

void TouchDispatcher::setRoot(std::shared_ptr<View> root)
{
    // A root change cancels the running touch, since its views may no longer be shown.
    if (m_session)
        touchCancelled();
    m_root = root;
}

Touch TouchDispatcher::makeTouch(Touch::Phase phase, Point location) const
{
    Touch touch;
    touch.phase = phase;
    touch.windowLocation = location;
    touch.timestamp = foundation::RunLoop::main().now();
    // Later phases keep the tap count set when the touch began.
    touch.tapCount = m_session ? m_session->touch.tapCount : 1;
    return touch;
}

std::vector<std::shared_ptr<GestureRecognizer>> TouchDispatcher::recognizersFor(View* hit, const Touch& touch)
{
    // A control keeps its own taps: tap recognizers above it do not see them.
    const View* control = nullptr;
    // Finds the nearest Control, the hit view itself included.
    for (View* v = hit; v; v = v->superview())
        if (dynamic_cast<Control*>(v)) {
            control = v;
            break;
        }
    std::vector<std::shared_ptr<GestureRecognizer>> found;
    for (View* v = hit; v; v = v->superview()) {
        // True only for views strictly above the control, so the control's own tap recognizers
        // still get the touch.
        const bool aboveControl = control && v != control && control->isDescendantOf(v);
        for (auto& recognizer : v->gestureRecognizers()) {
            if (!recognizer->isEnabled())
                continue;
            if (aboveControl && dynamic_cast<TapGestureRecognizer*>(recognizer.get()))
                continue;
            // A delegate may turn a recognizer away for this touch.
            if (auto* d = recognizer->delegate(); d && !d->shouldReceiveTouch(*recognizer, touch))
                continue;
            found.push_back(recognizer);
        }
    }
    return found;
}

void TouchDispatcher::touchBegan(Point location)
{
    // A second finger-down while one is running cancels the first.
    if (m_session)
        touchCancelled();
    auto root = m_root.lock();
    if (!root)
        return;
    // The finger lands on the views where they are shown, after what is marked is laid out.
    root->layoutIfNeeded();
    View* hit = root->hitTest(location);
    if (!hit)
        return;

    Touch touch = makeTouch(Touch::Phase::Began, location);
    // Example: the last tap ended at t 1.00 at (100,100); a touch at t 1.30 at (110,105) is 0.30 s
    // and about 11.2 points away, within 0.35 and 20, so tapCount becomes the last count plus one.
    const bool repeat = touch.timestamp - m_lastTapTime <= kMultiTapInterval
        && std::hypot(location.x - m_lastTapLocation.x, location.y - m_lastTapLocation.y) <= kMultiTapDistance;
    touch.tapCount = repeat ? m_lastTapCount + 1 : 1;

    // The session owns the hit view, keeping it alive while the finger is down.
    m_session = Session { hit->shared_from_this(), recognizersFor(hit, touch), touch, false };
    auto recognizers = m_session->recognizers;
    for (auto& recognizer : recognizers) {
        // Each recognizer is reset and knows its arbiter before any of them sees the touch.
        recognizer->reset();
        recognizer->setArbiter(this);
    }
    // A recognizer whose view() is null has been removed from its view and gets nothing more.
    for (auto& recognizer : recognizers)
        if (m_session && !recognizer->isFinished() && recognizer->view())
            recognizer->touchesBegan(touch);
    if (m_session && !m_session->viewCancelled)
        m_session->view->touchesBegan(touch);
}

void TouchDispatcher::touchMoved(Point location)
{
    if (!m_session)
        return;
    Touch touch = makeTouch(Touch::Phase::Moved, location);
    m_session->touch = touch;
    // Views and recognizers that left the tree are cancelled before the move reaches the rest.
    cancelWhatLeft();
    if (!m_session)
        return;
    auto recognizers = m_session->recognizers;
    for (auto& recognizer : recognizers)
        if (m_session && !recognizer->isFinished() && recognizer->view())
            recognizer->touchesMoved(touch);
    if (m_session && !m_session->viewCancelled)
        m_session->view->touchesMoved(touch);
}

void TouchDispatcher::touchEnded(Point location)
{
    if (!m_session)
        return;
    Touch touch = makeTouch(Touch::Phase::Ended, location);
    m_session->touch = touch;
    cancelWhatLeft();
    if (!m_session)
        return;
    auto recognizers = m_session->recognizers;
    for (auto& recognizer : recognizers)
        if (m_session && !recognizer->isFinished() && recognizer->view())
            recognizer->touchesEnded(touch);
    // A recognizer's callback may have ended the session.
    if (!m_session)
        return;
    if (!m_session->viewCancelled)
        m_session->view->touchesEnded(touch);
    // Only touches that end normally count towards the next tap count.
    m_lastTapTime = touch.timestamp;
    m_lastTapLocation = location;
    m_lastTapCount = touch.tapCount;
    finish();
}

void TouchDispatcher::touchCancelled()
{
    if (!m_session)
        return;
    // Cancelled at the last known location.
    Touch touch = makeTouch(Touch::Phase::Cancelled, m_session->touch.windowLocation);
    auto recognizers = m_session->recognizers;
    for (auto& recognizer : recognizers)
        if (!recognizer->isFinished() && recognizer->view())
            recognizer->touchesCancelled(touch);
    if (m_session && !m_session->viewCancelled) {
        m_session->viewCancelled = true;
        m_session->view->touchesCancelled(touch);
    }
    finish();
}

void TouchDispatcher::cancelWhatLeft()
{
    auto root = m_root.lock();
    // Everything counts as gone when the root itself is gone.
    auto gone = [&root](const View* view) { return !root || !view->isDescendantOf(root.get()); };
    Touch touch = m_session->touch;
    touch.phase = Touch::Phase::Cancelled;
    auto recognizers = m_session->recognizers;
    for (auto& recognizer : recognizers)
        if (m_session && !recognizer->isFinished() && recognizer->view() && gone(recognizer->view()))
            recognizer->touchesCancelled(touch);
    if (m_session && !m_session->viewCancelled && gone(m_session->view.get())) {
        m_session->viewCancelled = true;
        m_session->view->touchesCancelled(touch);
    }
}

void TouchDispatcher::finish()
{
    if (!m_session)
        return;
    // The session is cleared before the recognizers are reset, so anything they trigger sees no
    // session and mayBegin answers true.
    auto recognizers = std::move(m_session->recognizers);
    m_session.reset();
    for (auto& recognizer : recognizers) {
        recognizer->setArbiter(nullptr);
        recognizer->reset();
    }
}

bool TouchDispatcher::mayBegin(GestureRecognizer& candidate)
{
    if (!m_session)
        return true;
    for (auto& other : m_session->recognizers)
        if (other.get() != &candidate && other->hasRecognized() && !GestureRecognizer::canRunTogether(candidate, *other))
            return false;
    return true;
}

void TouchDispatcher::didBegin(GestureRecognizer& winner)
{
    if (!m_session)
        return;
    auto recognizers = m_session->recognizers;
    for (auto& other : recognizers)
        if (other.get() != &winner && !other->isFinished() && !GestureRecognizer::canRunTogether(winner, *other))
            other->fail();
    // The view is cancelled once at most, marked before the call so a nested cancel is skipped.
    if (m_session && winner.cancelsTouchesInView() && !m_session->viewCancelled) {
        m_session->viewCancelled = true;
        Touch touch = m_session->touch;
        touch.phase = Touch::Phase::Cancelled;
        m_session->view->touchesCancelled(touch);
    }
}

void TouchDispatcher::tap(Point location)
{
    touchBegan(location);
    touchEnded(location);
}

void TouchDispatcher::drag(Point from, Point to, int steps, double secondsPerStep)
{
    auto& loop = foundation::RunLoop::main();
    touchBegan(from);
    // Zero or negative steps still make one move to the end point.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        // The clock moves only when it is a manual clock and a step time is given.
        if (secondsPerStep > 0 && loop.manualClock())
            loop.advance(secondsPerStep);
        // Example: steps 4 from (0,0) to (100,0) moves to x 25, 50, 75 and 100, then ends at
        // (100,0).
        const double f = static_cast<double>(i) / steps;
        touchMoved({ from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f });
    }
    touchEnded(to);
}

} // namespace ui

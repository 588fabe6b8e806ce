/*
 * Implements control behaviour: state flags, touch tracking and target-action dispatch. Each state
 * setter ignores a value equal to the current one and then calls stateDidChange, which subclasses
 * use to refresh themselves. A touch sequence begins only on an enabled control. It sets tracking
 * and highlight, reports each move as inside or outside a slop margin, and ends with
 * TouchUpInside, TouchUpOutside or TouchCancel. Each event goes through
 * sendActionsForControlEvents, which fires every entry whose event mask intersects it and then
 * drops entries whose target has died.
 */
#include "Platform/UI/Controls/Control.h"

#include <algorithm>

namespace ui {

void Control::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Disabling also clears the highlight, so subclasses get one stateDidChange that already sees
    // both changes.
    if (!enabled)
        m_highlighted = false;
    stateDidChange();
}

void Control::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    stateDidChange();
}

void Control::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    stateDidChange();
}

ControlState Control::state() const
{
    // Example: highlighted and selected gives mask 1|4 = 5; an enabled, idle control is Normal
    // (0).
    ControlState s = ControlState::Normal;
    if (m_highlighted)
        s = s | ControlState::Highlighted;
    if (!m_enabled)
        s = s | ControlState::Disabled;
    if (m_selected)
        s = s | ControlState::Selected;
    return s;
}

void Control::removeTarget(const void* target, ControlEvents events)
{
    for (auto& entry : m_actions) {
        // A null target matches every entry; otherwise only entries whose target is this pointer.
        if (target && entry.action.target() != target)
            continue;
        // Only the given event bits are cleared. Example: an entry for TouchDown|TouchUpInside
        // loses TouchDown and still fires on TouchUpInside. Entries left with no events are erased
        // below.
        entry.events = static_cast<ControlEvents>(static_cast<unsigned>(entry.events) & ~static_cast<unsigned>(events));
    }
    std::erase_if(m_actions, [](const Entry& e) { return e.events == ControlEvents::None; });
}

bool Control::hasActions(ControlEvents events) const
{
    // Entries whose target has died do not count, even before the next dispatch removes them.
    return std::any_of(m_actions.begin(), m_actions.end(),
                       [&](const Entry& e) { return intersects(e.events, events) && e.action.isTargetAlive(); });
}

void Control::sendActionsForControlEvents(ControlEvents events)
{
    auto keepAlive = shared_from_this(); // an action may remove this control from its screen
    // Due actions are copied first, so an action that adds or removes targets cannot disturb this
    // loop. A target removed during dispatch may still be called once.
    std::vector<TargetAction<Control>> due;
    for (auto& entry : m_actions)
        if (intersects(entry.events, events))
            due.push_back(entry.action);
    for (auto& action : due)
        action.invoke(*this);
    std::erase_if(m_actions, [](const Entry& e) { return !e.action.isTargetAlive(); });
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment)
{
    if (alignment == m_contentHorizontalAlignment)
        return;
    m_contentHorizontalAlignment = alignment;
    setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment)
{
    if (alignment == m_contentVerticalAlignment)
        return;
    m_contentVerticalAlignment = alignment;
    setNeedsLayout();
}

View* Control::hitTest(Point point)
{
    // A disabled control lets the touch through to what lies below it.
    if (!m_enabled)
        return nullptr;
    return View::hitTest(point);
}

bool Control::isInsideForTracking(const Touch& touch) const
{
    // Example: for a 100x44 control, a touch counts as inside from -70 to 170 across and -70 to
    // 114 down.
    const Point p = locationInView(touch, this);
    const Rect b = bounds();
    const Rect area { b.x() - kTouchSlop, b.y() - kTouchSlop, b.width() + 2 * kTouchSlop, b.height() + 2 * kTouchSlop };
    return area.contains(p);
}

void Control::touchesBegan(const Touch& touch)
{
    if (!m_enabled)
        return;
    m_tracking = true;
    m_touchInside = true;
    setHighlighted(true);
    // A second or later tap in a row sends TouchDownRepeat along with TouchDown.
    sendActionsForControlEvents(touch.tapCount > 1 ? ControlEvents::TouchDown | ControlEvents::TouchDownRepeat
                                                   : ControlEvents::TouchDown);
}

void Control::touchesMoved(const Touch& touch)
{
    if (!m_tracking)
        return;
    const bool inside = isInsideForTracking(touch);
    ControlEvents events = inside ? ControlEvents::TouchDragInside : ControlEvents::TouchDragOutside;
    // Enter or exit is added only when the touch crosses the margin, so a steady drag reports just
    // DragInside or DragOutside.
    if (inside != m_touchInside)
        events = events | (inside ? ControlEvents::TouchDragEnter : ControlEvents::TouchDragExit);
    m_touchInside = inside;
    setHighlighted(inside);
    sendActionsForControlEvents(events);
}

void Control::touchesEnded(const Touch& touch)
{
    if (!m_tracking)
        return;
    const bool inside = isInsideForTracking(touch);
    // Tracking is reset before the actions run, so a handler sees the control idle and
    // unhighlighted.
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    sendActionsForControlEvents(inside ? ControlEvents::TouchUpInside : ControlEvents::TouchUpOutside);
}

void Control::touchesCancelled(const Touch&)
{
    // Only a tracked touch is cancelled; one that began while disabled sends nothing.
    if (!m_tracking)
        return;
    m_tracking = false;
    m_touchInside = false;
    setHighlighted(false);
    sendActionsForControlEvents(ControlEvents::TouchCancel);
}

} // namespace ui

/*
 * Declares the base of touch-driven controls, with event and state bit masks and their helpers. A
 * control keeps enabled, selected and highlighted flags that combine into a ControlState mask,
 * plus a list of target actions, each tagged with the events it wants. Touch handlers turn touches
 * into those events and dispatch them, and subclasses react to flag changes through
 * stateDidChange.
 */
#pragma once
// The base of views that turn touches into actions: states (enabled,
// selected, highlighted), touch tracking and target-action per event.

#include "Platform/UI/Views/TargetAction.h"
#include "Platform/UI/Views/View.h"

#include <vector>

namespace ui {

// Each event has its own bit, so a registration or a dispatch may name several at once.
// AllTouchEvents covers bits 0 to 11 and AllEditingEvents bits 16 to 19.
enum class ControlEvents : unsigned {
    None = 0,
    TouchDown = 1u << 0,
    TouchDownRepeat = 1u << 1,
    TouchDragInside = 1u << 2,
    TouchDragOutside = 1u << 3,
    TouchDragEnter = 1u << 4,
    TouchDragExit = 1u << 5,
    TouchUpInside = 1u << 6,
    TouchUpOutside = 1u << 7,
    TouchCancel = 1u << 8,
    ValueChanged = 1u << 12,
    EditingDidBegin = 1u << 16,
    EditingChanged = 1u << 17,
    EditingDidEnd = 1u << 18,
    EditingDidEndOnExit = 1u << 19,
    AllTouchEvents = 0x00000FFFu,
    AllEditingEvents = 0x000F0000u,
    AllEvents = 0xFFFFFFFFu,
};

constexpr ControlEvents operator|(ControlEvents a, ControlEvents b)
{
    return static_cast<ControlEvents>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// True when the masks share any bit, which is how an entry is matched against a dispatched event
// set.
constexpr bool intersects(ControlEvents a, ControlEvents b)
{
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

// A control's state is a mask; Normal is the empty mask.
enum class ControlState : unsigned {
    Normal = 0,
    Highlighted = 1u << 0,
    Disabled = 1u << 1,
    Selected = 1u << 2,
};

constexpr ControlState operator|(ControlState a, ControlState b)
{
    return static_cast<ControlState>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
// True only when every bit of the flag is set; against Normal (0) it is always true.
constexpr bool contains(ControlState state, ControlState flag)
{
    return (static_cast<unsigned>(state) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

// Fill is placed like Centre by Button, except that it stretches a title with no picture to the
// free width.
enum class ContentHorizontalAlignment { Center, Left, Right, Fill };
enum class ContentVerticalAlignment { Center, Top, Bottom, Fill };

class Control : public View {
public:
    using View::View;
    std::string className() const override { return "Control"; }

    bool isEnabled() const { return m_enabled; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted);
    ControlState state() const;

    bool isTracking() const { return m_tracking; }
    bool isTouchInside() const { return m_touchInside; }

    // Where the content sits; a change marks the control for layout.
    ContentHorizontalAlignment contentHorizontalAlignment() const { return m_contentHorizontalAlignment; }
    void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
    ContentVerticalAlignment contentVerticalAlignment() const { return m_contentVerticalAlignment; }
    void setContentVerticalAlignment(ContentVerticalAlignment alignment);

    // The member may take no argument, or the sender (pointer or reference).
    template<class T, class Method>
    void addTarget(T* target, Method action, ControlEvents events)
    {
        // Each call appends a new entry without checking for an existing one, so registering the
        // same pair twice makes it fire twice.
        m_actions.push_back({ TargetAction<Control>(target, action), events });
    }
    template<class T, class Method>
    void addTarget(const std::shared_ptr<T>& target, Method action, ControlEvents events)
    {
        // Entries whose target no longer lives are skipped by hasActions and erased after each
        // dispatch.
        m_actions.push_back({ TargetAction<Control>(target, action), events });
    }
    // nullptr target: every target for these events.
    void removeTarget(const void* target, ControlEvents events = ControlEvents::AllEvents);
    // True if any live target is registered for at least one of these events.
    bool hasActions(ControlEvents events) const;
    void sendActionsForControlEvents(ControlEvents events);

    View* hitTest(Point point) override;
    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    // Called after enabled, selected or highlighted changed.
    virtual void stateDidChange() {}
    // Touches count as inside within this margin around the bounds.
    static constexpr double kTouchSlop = 70;
    // Uses the bounds grown by kTouchSlop on every side.
    bool isInsideForTracking(const Touch& touch) const;

private:
    // One registration: an action and the mask of events that fire it.
    struct Entry {
        TargetAction<Control> action;
        ControlEvents events;
    };
    // Kept in registration order, which is also the order dispatch calls the actions.
    std::vector<Entry> m_actions;
    ContentHorizontalAlignment m_contentHorizontalAlignment { ContentHorizontalAlignment::Center };
    ContentVerticalAlignment m_contentVerticalAlignment { ContentVerticalAlignment::Center };
    bool m_enabled { true };
    bool m_selected { false };
    bool m_highlighted { false };
    // Set only by a touch that began on an enabled control; moves, ends and cancels are ignored
    // without it.
    bool m_tracking { false };
    // Whether the last tracked position was within the slop margin, used to detect drag enter and
    // exit.
    bool m_touchInside { false };
};

} // namespace ui

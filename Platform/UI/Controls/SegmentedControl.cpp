/*
 * Stores the segment titles in a vector and the selection as an index into it, with kNoSegment
 * meaning none. Every edit to the list shifts or clears that index so it keeps naming the same
 * title. All segments get an equal share of the bounds' width. The same division lays out each
 * segment in draw and maps a touch's x back to a segment in touchesEnded.
 */
#include "Platform/UI/Controls/SegmentedControl.h"

#include <algorithm>

namespace ui {

SegmentedControl::SegmentedControl(std::vector<std::string> items) : m_items(std::move(items))
{
    // The default frame is 60 points per segment and 29 points tall, so three titles give 180 ×
    // 29.
    setFrame({ 0, 0, 60.0 * static_cast<double>(m_items.size()), 29 });
}

void SegmentedControl::insertSegmentWithTitle(const std::string& title, int index)
{
    // Clamping makes any index past the end append and any negative index prepend.
    index = std::clamp(index, 0, numberOfSegments());
    m_items.insert(m_items.begin() + index, title);
    // Keeps the selected title selected: with segment 2 selected, inserting at 1 moves the
    // selection to 3. kNoSegment (−1) is below every clamped index, so it never shifts.
    if (m_selected >= index)
        ++m_selected;
}

void SegmentedControl::removeSegmentAtIndex(int index)
{
    if (index < 0 || index >= numberOfSegments())
        return;
    m_items.erase(m_items.begin() + index);
    // Removing the selected segment clears the selection. A selected segment after the removed one
    // slides down by one.
    if (m_selected == index)
        m_selected = kNoSegment;
    else if (m_selected > index)
        --m_selected;
}

void SegmentedControl::removeAllSegments()
{
    m_items.clear();
    m_selected = kNoSegment;
}

void SegmentedControl::setTitle(const std::string& title, int segment)
{
    if (segment >= 0 && segment < numberOfSegments())
        m_items[static_cast<size_t>(segment)] = title;
}

std::string SegmentedControl::titleForSegmentAtIndex(int segment) const
{
    if (segment < 0 || segment >= numberOfSegments())
        return {};
    return m_items[static_cast<size_t>(segment)];
}

void SegmentedControl::setSelectedSegmentIndex(int index)
{
    m_selected = index >= 0 && index < numberOfSegments() ? index : kNoSegment;
}

Rect SegmentedControl::rectForSegment(int segment) const
{
    if (m_items.empty())
        return {};
    // Widths are equal: 180 points over 3 segments gives 60 each, so segment 2 starts at x = 120.
    const double w = bounds().width() / static_cast<double>(m_items.size());
    return { w * segment, 0, w, bounds().height() };
}

void SegmentedControl::draw(DrawList& list) const
{
    const Rect b { 0, 0, bounds().width(), bounds().height() };
    for (int i = 0; i < numberOfSegments(); ++i) {
        const Rect r = rectForSegment(i);
        const bool on = i == m_selected;
        // The selected segment is filled with the tint colour and its title drawn in white.
        if (on)
            list.add(DrawFill { r, tintColor(), 0 });
        DrawText text;
        text.text = m_items[static_cast<size_t>(i)];
        text.font = m_font;
        text.color = on ? Color::white() : tintColor();
        text.rect = r;
        text.alignment = TextAlignment::Center;
        list.add(std::move(text));
        // Dividers sit on each segment's left edge. The first segment gets none, so no divider
        // doubles the outline.
        if (i > 0)
            list.add(DrawLine { { r.x(), 0 }, { r.x(), b.height() }, tintColor(), 1 });
    }
    list.add(DrawStroke { b, tintColor(), 1, 4 });
}

void SegmentedControl::touchesEnded(const Touch& touch)
{
    // Tracking is read before Control::touchesEnded runs. Only a tracked touch can change the
    // selection.
    const bool wasTracking = isTracking();
    Control::touchesEnded(touch);
    if (!wasTracking || m_items.empty())
        return;
    const Point p = locationInView(touch, this);
    // A touch lifted outside the control changes nothing.
    if (!bounds().contains(p))
        return;
    // Uses the same division as rectForSegment. The clamp keeps the right edge in range: with 180
    // points and 3 segments, x = 180 gives 3, which is clamped to 2.
    const int segment = std::clamp(static_cast<int>(p.x / (bounds().width() / numberOfSegments())), 0,
                                   numberOfSegments() - 1);
    const int before = m_selected;
    // A momentary control never keeps a selection, so it sends ValueChanged on every tap, and
    // selectedSegmentIndex() reads kNoSegment inside the handler. Otherwise ValueChanged is sent
    // only when the segment changes.
    m_selected = m_momentary ? kNoSegment : segment;
    if (m_momentary || segment != before)
        sendActionsForControlEvents(ControlEvents::ValueChanged);
}

void SegmentedControl::setFont(const Font& font)
{
    // An equal font changes nothing and skips the redraw.
    if (font == m_font)
        return;
    m_font = font;
    setNeedsDisplay();
}

} // namespace ui

/*
 * Declares a control whose whole state is its titles, the selected index, the momentary flag and
 * the font. The methods that edit titles keep the selection on the same title or clear it, and
 * out-of-range title edits are ignored.
 */
#pragma once
// A row of titled segments; a tap selects one and sends ValueChanged.

#include "Platform/UI/Controls/Control.h"

#include <string>
#include <vector>

namespace ui {

class SegmentedControl : public Control {
public:
    SegmentedControl() = default;
    explicit SegmentedControl(std::vector<std::string> items);
    std::string className() const override { return "SegmentedControl"; }

    // Selection value for no segment. It is also the result of removing the selected segment or
    // setting an out-of-range index.
    static constexpr int kNoSegment = -1;

    int numberOfSegments() const { return static_cast<int>(m_items.size()); }
    const std::vector<std::string>& items() const { return m_items; }
    void insertSegmentWithTitle(const std::string& title, int index);
    void removeSegmentAtIndex(int index);
    void removeAllSegments();
    void setTitle(const std::string& title, int segment);
    std::string titleForSegmentAtIndex(int segment) const;
    int selectedSegmentIndex() const { return m_selected; }
    // Out-of-range indices select nothing.
    void setSelectedSegmentIndex(int index);
    bool isMomentary() const { return m_momentary; }
    void setMomentary(bool value) { changeProperty(m_momentary, value); }
    const Font& font() const { return m_font; }
    void setFont(const Font& font);

    Rect rectForSegment(int segment) const;
    void draw(DrawList& list) const override;
    void touchesEnded(const Touch& touch) override;

private:
    // When set, a tap sends ValueChanged but leaves nothing selected.
    bool m_momentary { false };
    std::vector<std::string> m_items;
    int m_selected { kNoSegment };
    // Title font for every segment, the 13-point system font until setFont is called.
    Font m_font { Font::systemFont(13) };
};

} // namespace ui

/*
 * A text field with its text inset from the edges, and a border, rounded corners and a shadow set
 * on its layer, reapplied on every layout pass.
 */
#include "Class/Core/Widgets/ETTextField.h"

ETTextField::ETTextField(const ui::Rect& frame)
    : ui::TextField(frame)
{
    setBorderStyle(ui::TextBorderStyle::None);
    setBackgroundColor(ui::Color::white());
    setNeedsLayout();
}

ui::Rect ETTextField::textRectForBounds(const ui::Rect& bounds) const
{
    // 10 points left and right and 5 top and bottom, so a 200 × 40 field gets a 180 × 30 text
    // area.
    return bounds.inset({ 5, 10, 5, 10 });
}

ui::Rect ETTextField::editingRectForBounds(const ui::Rect& bounds) const
{
    // Editing uses the same rect, so the text does not shift when editing begins.
    return bounds.inset({ 5, 10, 5, 10 });
}

void ETTextField::layoutSubviews()
{
    ui::TextField::layoutSubviews();
    // The layer styling runs after the base layout each time.
    layoutSublayersOfLayer();
}

void ETTextField::layoutSublayersOfLayer()
{
    layer().setBorderWidth(0.8);
    layer().setBorderColor(ui::Color::white(0.1, 0.2));
    layer().setCornerRadius(3);
    layer().setShadowOpacity(1.0);
    layer().setShadowColor(ui::Color::gray());
    layer().setShadowOffset({ 1, 1 });
}

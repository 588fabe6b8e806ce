/*
 * A text field with the same text insets as ETTextField and only a thin border on its layer,
 * reapplied on every layout pass.
 */
#include "Class/Core/Widgets/KXTextField.h"

KXTextField::KXTextField(const ui::Rect& frame)
    : ui::TextField(frame)
{
    setBorderStyle(ui::TextBorderStyle::None);
    setBackgroundColor(ui::Color::white());
    setNeedsLayout();
}

ui::Rect KXTextField::textRectForBounds(const ui::Rect& bounds) const
{
    // 10 points on each side and 5 top and bottom: a 200 × 40 field gets a 180 × 30 text area.
    return bounds.inset({ 5, 10, 5, 10 });
}

ui::Rect KXTextField::editingRectForBounds(const ui::Rect& bounds) const
{
    // The same rect while editing, so the text stays put when editing starts.
    return bounds.inset({ 5, 10, 5, 10 });
}

void KXTextField::layoutSubviews()
{
    ui::TextField::layoutSubviews();
    layoutSublayersOfLayer();
}

void KXTextField::layoutSublayersOfLayer()
{
    layer().setBorderWidth(0.8);
    layer().setBorderColor(ui::Color::white(0.1, 0.2));
}

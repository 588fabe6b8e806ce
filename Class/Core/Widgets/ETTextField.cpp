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
    return bounds.inset({ 5, 10, 5, 10 });
}

ui::Rect ETTextField::editingRectForBounds(const ui::Rect& bounds) const
{
    return bounds.inset({ 5, 10, 5, 10 });
}

void ETTextField::layoutSubviews()
{
    ui::TextField::layoutSubviews();
    layoutSublayersOfLayer();
}

void ETTextField::layoutSublayersOfLayer()
{
    layer.borderWidth = 0.8;
    layer.borderColor = ui::Color::white(0.1, 0.2);
    layer.cornerRadius = 3;
    layer.shadowOpacity = 1.0;
    layer.shadowColor = ui::Color::gray();
    layer.shadowOffset = { 1, 1 };
}

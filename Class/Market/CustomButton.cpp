#include "Class/Market/CustomButton.h"

CustomButton::CustomButton(const ui::Rect& frame)
    : ui::Button(frame)
{
    titleLabel()->textAlignment = ui::TextAlignment::Center;
    titleLabel()->font = ui::Font::systemFont(12);
    setTitleColor(ui::Color::darkGray());
    imageView()->contentMode = ui::ContentMode::ScaleAspectFit;
    setNeedsLayout();
}

void CustomButton::layoutSubviews()
{
    ui::Button::layoutSubviews();
    if (!titleLabel() || !imageView())
        return; // still being built
    imageView()->setFrame(kImageRect);
    titleLabel()->setFrame(kTitleRect);
}

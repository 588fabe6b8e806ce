#include "Class/Market/CustomButton.h"

CustomButton::CustomButton(const ui::Rect& frame)
    : ui::Button(frame)
{
    titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    titleLabel()->setFont(ui::Font::systemFont(12));
    setTitleColor(ui::Color::darkGray());
    imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
}

void CustomButton::layoutSubviews()
{
    ui::Button::layoutSubviews();
    if (!titleLabel() || !imageView())
        return; // still being built
    imageView()->setFrame(kImageRect);
    titleLabel()->setFrame(kTitleRect);
}

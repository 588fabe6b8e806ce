/*
 * Both layout overrides ignore the content rectangle and return the header's fixed rectangles, so
 * buttons of any size lay out the same.
 */
#include "Class/Market/CustomButton.h"

CustomButton::CustomButton(const ui::Rect& frame)
    : ui::Button(frame)
{
    titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    titleLabel()->setFont(ui::Font::systemFont(12));
    setTitleColor(ui::Color::darkGray());
    imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
}

ui::Rect CustomButton::imageRectForContentRect(const ui::Rect&) const
{
    return kImageRect;
}

ui::Rect CustomButton::titleRectForContentRect(const ui::Rect&) const
{
    return kTitleRect;
}

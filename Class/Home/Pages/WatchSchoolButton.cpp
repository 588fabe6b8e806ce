/*
 * Lays out a button with its picture in the top 63 points and its title from y 70 down, replacing
 * the inherited frames after the base layout runs.
 */
#include "Class/Home/Pages/WatchSchoolButton.h"

WatchSchoolButton::WatchSchoolButton(const ui::Rect& frame)
    : ui::Button(frame)
{
    titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    titleLabel()->setFont(ui::Font::systemFont(14));
    imageView()->setContentMode(ui::ContentMode::Center);
}

ui::Rect WatchSchoolButton::imageRectForContentRect(const ui::Rect& contentRect) const
{
    return { 5, 0, contentRect.width(), 63 };
}

ui::Rect WatchSchoolButton::titleRectForContentRect(const ui::Rect& contentRect) const
{
    // For an 80-high button the title rect is 35 high, from y 70 to 105, reaching past the bounds.
    return { 13, 70, contentRect.width(), contentRect.height() - 45 };
}

void WatchSchoolButton::layoutSubviews()
{
    ui::Button::layoutSubviews();
    const auto content = bounds();
    imageView()->setFrame(imageRectForContentRect(content));
    titleLabel()->setFrame(titleRectForContentRect(content));
}

/*
 * Places the picture above the title at fixed offsets: the picture 63 high and 5 in from the left,
 * the title from y 70, centred in the system font of 14.
 */
#include "Class/Home/WatchSchoolButton.h"

WatchSchoolButton::WatchSchoolButton(const ui::Rect& frame)
    : ui::Button(frame)
{
    titleLabel()->textAlignment = ui::TextAlignment::Center;
    titleLabel()->font = ui::Font::systemFont(14);
    imageView()->contentMode = ui::ContentMode::Center;
    layoutSubviews();
}

ui::Rect WatchSchoolButton::imageRectForContentRect(const ui::Rect& contentRect) const
{
    return { 5, 0, contentRect.width(), 63 };
}

ui::Rect WatchSchoolButton::titleRectForContentRect(const ui::Rect& contentRect) const
{
    // The title's height is the content height less 45. For a 100-high button that is 55, so the
    // title runs from y 70 to 125.
    return { 13, 70, contentRect.width(), contentRect.height() - 45 };
}

void WatchSchoolButton::layoutSubviews()
{
    ui::Button::layoutSubviews();
    const auto content = bounds();
    // Setting the frames after the base layout makes these rectangles the final ones.
    imageView()->setFrame(imageRectForContentRect(content));
    titleLabel()->setFrame(titleRectForContentRect(content));
}

/*
 * Styles the centred 18-point title and the aspect-fit picture, then pins both to the fixed class
 * rectangles, ignoring whatever content rect the button passes in.
 */
#include "Class/Wifi/WiFiButton.h"

WiFiButton::WiFiButton(const ui::Rect& frame)
    : ui::Button(frame)
{
    titleLabel()->setTextAlignment(ui::TextAlignment::Center);
    titleLabel()->setFont(ui::Font::systemFont(18));
    imageView()->setContentMode(ui::ContentMode::ScaleAspectFit);
}

ui::Rect WiFiButton::imageRectForContentRect(const ui::Rect&) const
{
    return kImageRect;
}

ui::Rect WiFiButton::titleRectForContentRect(const ui::Rect&) const
{
    return kTitleRect;
}

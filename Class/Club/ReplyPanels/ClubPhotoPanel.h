#pragma once
// The photo panel the club screens open from their toolbar or reply bar: one
// "照片" button that starts a pick. Each screen places and colours it.

#include "Platform/Media/Image.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/View.h"

template<class Screen>
ui::ViewPtr makeClubPhotoPanel(const ui::Rect& frame, const ui::Color& background, Screen* screen,
                               void (Screen::*choicePic)())
{
    auto panel = ui::make<ui::View>(frame);
    panel->setBackgroundColor(background);
    auto photoButton = ui::make<ui::Button>(ui::Rect { 10, 10, 50, 50 });
    photoButton->setBackgroundColor(ui::Color::gray());
    photoButton->setTitle("照片");
    photoButton->setImage(media::Image::named("photo"));
    photoButton->addTarget(screen, choicePic, ui::ControlEvents::TouchUpInside);
    panel->addSubview(photoButton);
    return panel;
}

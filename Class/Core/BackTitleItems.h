#pragma once
// The left side of the bar that the student's own screens share: the "BACK"
// picture as a 20 × 20 button at y 11 and a white title in the system font
// of size 18 at (40, 6), both in one custom item.

#include "Platform/Media/Image.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ViewController.h"

#include <string>

template<class Screen>
void setBackTitleItems(Screen& screen, void (Screen::*back)(), const std::string& title, double titleWidth)
{
    auto left = ui::make<ui::View>(ui::Rect { 0, 0, 40 + titleWidth, 44 });
    auto button = ui::make<ui::Button>(ui::Rect { 0, 11, 20, 20 });
    button->setImage(media::Image::named("BACK"));
    button->addTarget(&screen, back, ui::ControlEvents::TouchUpInside);
    left->addSubview(button);
    auto label = ui::make<ui::Label>(ui::Rect { 40, 6, titleWidth, 30 });
    label->setText(title);
    label->setTextColor(ui::Color::white());
    label->setFont(ui::Font::systemFont(18));
    label->setTextAlignment(ui::TextAlignment::Left);
    left->addSubview(label);
    screen.navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(left));
    screen.navigationItem().setHidesBackButton(true);
}

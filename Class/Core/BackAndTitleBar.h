#pragma once
// The left side of a screen's bar as most screens build it: a picture button
// (20 × 20 at 0, 11; "BACK" as a rule), then the screen's title in white,
// 18 points, at (40, 6), 100 × 30.

#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationItem.h"

#include <memory>
#include <string>

namespace navbar {

// A 20 × 20 button of the bar showing this picture.
ui::ButtonPtr barButton(const char* picture);

// The back button, then the title, at the left of the bar; returns the title's label.
std::shared_ptr<ui::Label> setBackAndTitle(ui::NavigationItem& item, ui::ButtonPtr back, const std::string& title);

// The usual case: "BACK" sending the screen's back action.
template<class Screen, class Action>
std::shared_ptr<ui::Label> setBackAndTitle(Screen& screen, const std::string& title, Action back)
{
    auto button = barButton("BACK");
    button->addTarget(&screen, back, ui::ControlEvents::TouchUpInside);
    return setBackAndTitle(screen.navigationItem(), std::move(button), title);
}

} // namespace navbar

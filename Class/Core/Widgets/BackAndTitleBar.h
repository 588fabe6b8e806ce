#pragma once
// The left side of a screen's bar as most screens build it: a picture button
// (20 × 20 at 0, 11; "BACK" as a rule), then the screen's title in white,
// 18 points, at (40, 6), 100 × 30. It comes in two forms that look different
// in the bar, and each screen keeps the one it was drawn with:
// - two items (setBackAndTitle): the bar places the button and the title
//   itself, one after the other;
// - one view (setBackAndTitleInOneView): both sit in one view of the bar's
//   left item at their own frames, so the title stands 40 points right of
//   the button's left edge.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationItem.h"

#include <memory>
#include <string>

namespace navbar {

// A 20 × 20 button of the bar showing this picture, at (0, 11).
ui::ButtonPtr barButton(const char* picture);

// The title: white, system font 18, left-aligned, clear background, at (40, 6), 30 high.
std::shared_ptr<ui::Label> titleLabel(const std::string& title, double width = 100);

// The back button, then the title, as the bar's left items; returns the title's label.
std::shared_ptr<ui::Label> setBackAndTitle(ui::NavigationItem& item, ui::ButtonPtr back, const std::string& title);

// The back button and the title in one view (40 + titleWidth wide, 44 high) as
// the bar's left item, with the bar's own back button hidden; returns the title's label.
std::shared_ptr<ui::Label> setBackAndTitleInOneView(ui::NavigationItem& item, ui::ButtonPtr back,
                                                    const std::string& title, double titleWidth);

template<class Screen, class Action>
ui::ButtonPtr backButton(Screen& screen, Action back)
{
    auto button = barButton("BACK");
    button->addTarget(&screen, back, ui::ControlEvents::TouchUpInside);
    return button;
}

// The usual case: "BACK" sending the screen's back action.
template<class Screen, class Action>
std::shared_ptr<ui::Label> setBackAndTitle(Screen& screen, const std::string& title, Action back)
{
    return setBackAndTitle(screen.navigationItem(), backButton(screen, back), title);
}

template<class Screen, class Action>
std::shared_ptr<ui::Label> setBackAndTitleInOneView(Screen& screen, const std::string& title, Action back,
                                                    double titleWidth = 100)
{
    return setBackAndTitleInOneView(screen.navigationItem(), backButton(screen, back), title, titleWidth);
}

} // namespace navbar

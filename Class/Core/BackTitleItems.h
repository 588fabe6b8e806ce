#pragma once
// The left side of the bar that the student's own screens share: the back
// button and the title in one view of the bar's left item
// (navbar::setBackAndTitleInOneView, Class/Core/BackAndTitleBar.h).

#include "Class/Core/BackAndTitleBar.h"

#include <string>

template<class Screen>
void setBackTitleItems(Screen& screen, void (Screen::*back)(), const std::string& title, double titleWidth)
{
    navbar::setBackAndTitleInOneView(screen, title, back, titleWidth);
}

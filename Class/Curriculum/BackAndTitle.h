#pragma once
// The left bar items of the timetable's screens: the back button ("BACK",
// 20 by 20 at 0, 11) and the screen's title beside it. The screen connects
// the returned button to its own back action.

#include "Platform/UI/Button.h"
#include "Platform/UI/ViewController.h"

#include <string>

ui::ButtonPtr setBackAndTitle(ui::ViewController& screen, const std::string& title);

#pragma once
// How the campus screens open the next one: pushed, animated, on the
// navigation controller of the screen given (the pager for its tabs, the list
// itself for the lists). Web pages open in the shared web page screen.

#include "Platform/UI/Controllers/ViewController.h"

#include <optional>
#include <string>

namespace campus {

void push(const ui::ViewController* on, ui::ViewControllerPtr screen);
// No url: the web page screen's default page; an empty one shows nothing.
void openWebPage(const ui::ViewController* on, const std::string& name, const std::optional<std::string>& url);

} // namespace campus

#pragma once
// Screens that the driver's "open CLASS" and the program's "--open CLASS" push
// without a way through the app (pages that nothing in this version opens, or
// that a tour wants at once). Each screen's entry is one line in the table of
// OpenableScreens.cpp.

#include "Platform/UI/Controllers/ViewController.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

using ScreenMaker = std::function<std::shared_ptr<ui::ViewController>()>;

const std::map<std::string, ScreenMaker>& openableScreens();

// Pushes a new screen of the class onto the home screen's navigation
// controller (the drawer's centre; the window's root navigation controller
// when it holds no drawer); false, with error set, for an unknown class or no window.
bool openScreen(const std::string& className, std::string& error);

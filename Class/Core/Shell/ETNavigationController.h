#pragma once
// The app's navigation controller. The first one made gives every navigation
// bar and bar button item of the app its look: theme-coloured bars with white
// tint, white titles, white 13-point bar button titles.

#include "Class/Core/Shell/ScreenClass.h"

#include "Platform/UI/Controllers/NavigationController.h"

#include <memory>

class ETNavigationController : public ui::NavigationController {
public:
    ETNavigationController();
    explicit ETNavigationController(std::shared_ptr<ui::ViewController> root);

    SCREEN_CLASS(ETNavigationController)
    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }

    // The app-wide look; runs once, when the class is first used.
    static void initialize();
};

/*
 * Sets the app-wide look of navigation bars and bar button items through their appearance objects.
 * Both constructors call initialize. The root constructor runs it inside the base initializer
 * through the comma operator, so the look is set before the base class receives the root.
 */
#include "Class/Core/Shell/ETNavigationController.h"

#include "Class/Core/Helpers/ColorHelper.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Controllers/NavigationBar.h"

ETNavigationController::ETNavigationController()
{
    initialize();
}

ETNavigationController::ETNavigationController(std::shared_ptr<ui::ViewController> root)
    : ui::NavigationController((initialize(), std::move(root)))
{
}

void ETNavigationController::initialize()
{
    // The static's initializer runs the lambda once, however many controllers are built.
    static const bool done = [] {
        auto& bar = ui::NavigationBar::appearance();
        bar.barTintColor = ColorHelper::colorWithARGBString(ColorHelper::kThemeColor);
        bar.tintColor = ui::Color::white();
        bar.titleTextAttributes.color = ui::Color::white();
        auto& item = ui::BarButtonItem::appearanceTitleTextAttributes();
        item.font = ui::Font::systemFont(13);
        item.color = ui::Color::white();
        return true;
    }();
    (void)done;
}

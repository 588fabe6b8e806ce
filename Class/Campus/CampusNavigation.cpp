/*
 * Pushes campus screens, animated, on the navigation controller of the screen given, and builds
 * web page screens for them.
 */
#include "Class/Campus/CampusNavigation.h"

#include "Class/Core/Web/KXHtmlViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/UI/Controllers/NavigationController.h"

namespace campus {

void push(const ui::ViewController* on, ui::ViewControllerPtr screen)
{
    auto navigation = on ? on->navigationController() : nullptr;
    // With no screen given, or no navigation controller, only the class name is logged and the
    // screen is dropped. That log reads screen, so screen must not be null.
    if (!navigation) {
        foundation::log("campus: no navigation controller to open " + screen->className() + " on");
        return;
    }
    navigation->pushViewController(std::move(screen), true);
}

void openWebPage(const ui::ViewController* on, const std::string& name, const std::optional<std::string>& url)
{
    auto page = std::make_shared<KXHtmlViewController>();
    page->name = name;
    page->url = url;
    push(on, std::move(page));
}

} // namespace campus

/*
 * Keeps the table of screens that can be opened by class name, and pushes one of them on request.
 * openScreen looks the name up and takes the window's root navigation controller. It prefers the
 * home screen's navigation controller when the root's first screen is a drawer whose centre is a
 * navigation controller. The new screen is made only after every check passes, and it is pushed
 * animated.
 */
#include "Class/App/OpenableScreens.h"

#include "Class/Club/Search/FlipsideViewController.h"
#include "Class/Club/Posts/PostClubViewController.h"
#include "Class/Club/Posts/ReleasePostViewController.h"
#include "Class/Campus/SchoolNewsDetailController.h"

#include "Class/Core/SideMenu/AboutViewController.h"
#include "Class/Core/SideMenu/HelpViewController.h"
#include "Class/Core/SideMenu/PersonalCenterController.h"
#include "Class/Market/MyPublishController.h"
#include "Class/Market/StrollMarketController.h"

#include "Platform/UI/Controllers/DrawerController.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

namespace {

// Each call of the returned maker makes a new Screen, so each open pushes a fresh instance.
template<class Screen>
ScreenMaker maker()
{
    return [] { return std::make_shared<Screen>(); };
}

} // namespace

const std::map<std::string, ScreenMaker>& openableScreens()
{
    // The table is built once, on first use. Its keys are the names that both --open (checked in
    // parseAppOptions) and the "open" command accept.
    static const std::map<std::string, ScreenMaker> screens {
        { "AboutViewController", maker<AboutViewController>() },
        { "HelpViewController", maker<HelpViewController>() },
        { "PersonalCenterController", maker<PersonalCenterController>() },
        { "FlipsideViewController", maker<FlipsideViewController>() },
        { "StrollMarketController", maker<StrollMarketController>() },
        { "MyPublishController", maker<MyPublishController>() },
        { "SchoolNewsDetailController", maker<SchoolNewsDetailController>() },
        { "PostClubViewController", maker<PostClubViewController>() },
        { "ReleasePostViewController", maker<ReleasePostViewController>() },
    };
    return screens;
}

bool openScreen(const std::string& className, std::string& error)
{
    const auto& screens = openableScreens();
    const auto found = screens.find(className);
    if (found == screens.end()) {
        error = "no screen \"" + className + "\" to open";
        return false;
    }
    // The key window comes first, else the first window. With neither, navigation stays null and
    // the error reads "no navigation controller at the window's root".
    ui::Window* window = ui::Window::keyWindow();
    if (!window)
        window = ui::Window::firstWindow();
    auto root = window ? window->rootViewController() : nullptr;
    auto* navigation = root ? root->asNavigationController() : nullptr;
    // The home screen's own navigation controller, at the drawer's centre, when
    // the root holds the drawer: there the screen gets the bar it was made for.
    if (navigation && !navigation->viewControllers().empty()) {
        // Only the root navigation controller's first screen is looked at. When it is no drawer,
        // or its centre is no navigation controller, the root navigation controller is kept.
        auto* drawer = navigation->viewControllers().front()->asDrawerController();
        auto centre = drawer ? drawer->centerViewController() : nullptr;
        if (auto* home = centre ? centre->asNavigationController() : nullptr)
            navigation = home;
    }
    if (!navigation) {
        error = "no navigation controller at the window's root";
        return false;
    }
    navigation->pushViewController(found->second(), true);
    return true;
}

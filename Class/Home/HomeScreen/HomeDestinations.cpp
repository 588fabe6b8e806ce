/*
 * Routes the home screen's tiles, menu ids 1 to 13: a fixed table gives each id its login rule,
 * click id and destination name, and a lazily built static Seams holds one screen factory per id
 * plus the login, web page and personal-centre openers. make checks the table first, then the
 * factory, and hands the factory a HomeDestination carrying the partner address and title. The
 * setters replace single entries in the shared Seams, and resetFactories rebuilds them all.
 */
#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Class/Home/AppStore/NewPlayAppViewController.h"
#include "Class/Home/HomeScreen/CustomizeColumnViewController.h"
#include "Class/Home/HomeScreen/HomeViewController.h"
#include "Class/Home/Activities/ActivityViewController.h"
#include "Class/Home/Partners/MINITingViewController.h"
#include "Class/Home/Partners/MiniMusicViewController.h"
#include "Class/Home/Pages/OneCardViewController.h"
#include "Class/Home/Partners/SoakCircleController.h"

#include "Class/Curriculum/XueBaViewController.h"

#include "Class/Club/ClubsHome/SchoolClubViewController.h"
#include "Class/Wifi/WifiViewController.h"
#include "Class/Campus/HostViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/SideMenu/PersonalCenterController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"

#include <array>
#include <map>

namespace {

// Rows are found by position (menuId - 1), so the order must match the menuId column. Tiles 4, 6
// and 7 share a click id and a screen and differ only in the address and title make passes. Tiles
// 11 and 12 have no click event.
const std::array<HomeRoute, 13>& routes()
{
    static const std::array<HomeRoute, 13> table { {
        { 1, true, "1311101", "HostViewController" },
        { 2, false, "1314101", "NewPlayAppViewController" },
        { 3, false, "1315101", "ActivityViewController" },
        { 4, true, "1319101", "MINITingViewController" },
        { 5, true, "1313101", "WifiViewController" },
        { 6, true, "1319101", "MINITingViewController" },
        { 7, true, "1319101", "MINITingViewController" },
        { 8, true, "1318101", "SchoolClubViewController" },
        { 9, false, "1316101", "SoakCircleController" },
        { 10, true, "1317101", "MiniMusicViewController" },
        { 11, false, "", "OneCardViewController" },
        { 12, false, "", "XueBaViewController" },
        { 13, false, "1311101", "CustomizeColumnViewController" },
    } };
    return table;
}

struct Seams {
    std::map<int, HomeDestinations::Factory> factories;
    HomeDestinations::LoginOpener loginOpener;
    HomeDestinations::WebPageFactory webPageFactory;
    HomeDestinations::PersonalCentreFactory personalCentreFactory;
};

// The app's own screens, what every tile opens unless a test swaps it.
Seams appSeams()
{
    // Each of ids 1 to 13 gets a factory here. Id 13 (kMoreMenuId) builds the customiser, whose
    // weak delegate is the home screen that asked for it.
    Seams s;
    s.factories[HomeDestinations::kMoreMenuId] = [](const HomeDestination& destination) -> ui::ViewControllerPtr {
        auto customiser = std::make_shared<CustomizeColumnViewController>();
        customiser->delegate = ui::WeakRef<CustomizeColumnDelegate>(destination.home);
        return customiser;
    };
    s.factories[3] = [](const HomeDestination&) -> ui::ViewControllerPtr { return std::make_shared<ActivityViewController>(); };
    // One lambda per tile, all identical, since the address and title come from the destination
    // rather than from the tile id.
    for (const int partnerTile : { 4, 6, 7 }) {
        s.factories[partnerTile] = [](const HomeDestination& destination) -> ui::ViewControllerPtr {
            auto page = std::make_shared<MINITingViewController>();
            page->url = destination.url;
            page->txtTitle = destination.title;
            return page;
        };
    }
    s.factories[9] = [](const HomeDestination&) -> ui::ViewControllerPtr { return std::make_shared<SoakCircleController>(); };
    s.factories[10] = [](const HomeDestination&) -> ui::ViewControllerPtr { return std::make_shared<MiniMusicViewController>(); };
    s.factories[11] = [](const HomeDestination&) -> ui::ViewControllerPtr { return std::make_shared<OneCardViewController>(); };
    s.factories[12] = [](const HomeDestination&) -> ui::ViewControllerPtr {
        return std::make_shared<XueBaViewController>();
    };
    s.factories[2] = [](const HomeDestination&) -> ui::ViewControllerPtr {
        return std::make_shared<NewPlayAppViewController>();
    };
    s.factories[8] = [](const HomeDestination&) -> ui::ViewControllerPtr {
        return std::make_shared<SchoolClubViewController>();
    };
    // The host screen is built by its nib initializer rather than make_shared.
    s.factories[1] = [](const HomeDestination&) -> ui::ViewControllerPtr { return HostViewController::initWithNibName(); };
    s.factories[5] = [](const HomeDestination&) -> ui::ViewControllerPtr { return std::make_shared<WifiViewController>(); };
    s.loginOpener = [](HomeViewController& home) {
        if (auto navigation = home.navigationController())
            LoginViewController::openOver(*navigation);
    };
    s.webPageFactory = [](const WebPageRequest& request) -> ui::ViewControllerPtr {
        auto page = std::make_shared<KXHtmlViewController>();
        page->name = request.name;
        page->url = request.url;
        page->PicUrl = request.PicUrl;
        page->gatherId = request.gatherId;
        page->shujuID = request.shujuID;
        return page;
    };
    s.personalCentreFactory = [] { return std::make_shared<PersonalCenterController>(); };
    return s;
}

// Built on first use. resetFactories assigns over this same object, so later calls see the rebuilt
// seams.
Seams& seams()
{
    static Seams s = appSeams();
    return s;
}

// Runs as the initializer of a namespace-scope constant, registering the setting's default during
// static initialization; partnerPageUrl refers to the constant.
const bool snackShopDefault = [] {
    // The partner host's root page stands for the snack shop in the demo.
    foundation::Settings::registerDefault(HomeDestinations::kSnackShopSetting, "http://127.0.0.1:8890/");
    return true;
}();

} // namespace

// Example: menuId 4 gives index 3, the row {4, true, "1319101", ...}; 0 or 14 gives nullptr.
const HomeRoute* HomeDestinations::route(int menuId)
{
    if (menuId < kFirstMenuId || menuId > kLastMenuId)
        return nullptr;
    return &routes()[static_cast<size_t>(menuId - kFirstMenuId)];
}

// An id outside the table returns nullptr without a log. An id in the table with no factory, or an
// empty one set through setFactory, logs the destination name and returns nullptr. For tile 6 the
// factory gets {6, &home, the snack-shop setting's value, "买零食"}.
ui::ViewControllerPtr HomeDestinations::make(int menuId, HomeViewController& home)
{
    const auto* row = route(menuId);
    if (!row)
        return nullptr;
    const auto& factories = seams().factories;
    const auto it = factories.find(menuId);
    if (it == factories.end() || !it->second) {
        foundation::log("home tile " + std::to_string(menuId) + ": " + row->screen + " has no factory; nothing opens");
        return nullptr;
    }
    return it->second({ menuId, &home, partnerPageUrl(menuId), partnerPageTitle(menuId) });
}

// Ids outside 1 to 13 can be stored but are never used, since make checks route first.
void HomeDestinations::setFactory(int menuId, Factory factory)
{
    seams().factories[menuId] = std::move(factory);
}

// Restores all four seams, not just the tile factories.
void HomeDestinations::resetFactories()
{
    seams() = appSeams();
}

// Tiles 4 and 7 are built from the server address. Tile 6 is read from settings on each call, so a
// changed setting applies the next time the tile opens.
std::string HomeDestinations::partnerPageUrl(int menuId)
{
    (void)snackShopDefault;
    switch (menuId) {
    case 4:
        return ApiRequest::serverUrl("apps/minit/");
    case 6:
        return foundation::Settings::get(kSnackShopSetting);
    case 7:
        return ApiRequest::serverUrl("apps/yxs/");
    default:
        return {};
    }
}

std::string HomeDestinations::partnerPageTitle(int menuId)
{
    switch (menuId) {
    case 4:
        return "迷你厅";
    case 6:
        return "买零食";
    case 7:
        return "迎新生";
    default:
        return {};
    }
}

// With no opener set this does nothing and logs nothing, unlike make and personalCentre.
void HomeDestinations::openLoginPopup(HomeViewController& home)
{
    if (const auto& opener = seams().loginOpener)
        opener(home);
}

void HomeDestinations::setLoginOpener(LoginOpener opener)
{
    seams().loginOpener = std::move(opener);
}

// Returns nullptr silently when no factory is set.
ui::ViewControllerPtr HomeDestinations::webPage(const WebPageRequest& request)
{
    if (const auto& factory = seams().webPageFactory)
        return factory(request);
    return nullptr;
}

void HomeDestinations::setWebPageFactory(WebPageFactory factory)
{
    seams().webPageFactory = std::move(factory);
}

ui::ViewControllerPtr HomeDestinations::personalCentre()
{
    const auto& factory = seams().personalCentreFactory;
    if (!factory) {
        foundation::log("profile: PersonalCenterController has no factory; nothing opens");
        return nullptr;
    }
    return factory();
}

void HomeDestinations::setPersonalCentreFactory(PersonalCentreFactory factory)
{
    seams().personalCentreFactory = std::move(factory);
}

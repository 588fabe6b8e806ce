#pragma once
// Where the home screen's tiles lead. The routing table (login rule, click
// event, destination) is fixed here; the screens themselves come from
// factories, which tests may swap. A tile without a factory logs one line and
// opens nothing.
//
// The same seam carries the two shared screens the home screen opens from
// elsewhere: the login popup and the web page screen.

#include "Platform/UI/Controllers/ViewController.h"

#include <functional>
#include <optional>
#include <string>

class HomeViewController;

struct HomeRoute {
    int menuId { 0 };
    bool needsLogin { false };
    std::string clickResourceId; // empty: no click event
    std::string screen;          // the class the tile opens
};

// What a tile's factory gets: the tile, the home screen (the customiser's
// delegate) and, for the partner pages, their address and title.
struct HomeDestination {
    int menuId { 0 };
    HomeViewController* home { nullptr };
    std::string url;
    std::string title;
};

// How the web page screen is configured by its opener.
struct WebPageRequest {
    std::string name;
    std::optional<std::string> url;    // unset: the default page; "": nothing loads
    std::optional<std::string> PicUrl; // unset when there is no picture
    int gatherId { 0 };
    long long shujuID { 0 };
};

class HomeDestinations {
public:
    static constexpr int kFirstMenuId = 1;
    static constexpr int kLastMenuId = 13;
    static constexpr int kMoreMenuId = 13;

    // The row of menuId, or nullptr when the tile leads nowhere.
    static const HomeRoute* route(int menuId);

    using Factory = std::function<ui::ViewControllerPtr(const HomeDestination&)>;
    // A new screen for the tile, or nullptr (logged) when it has no factory.
    static ui::ViewControllerPtr make(int menuId, HomeViewController& home);
    static void setFactory(int menuId, Factory factory);
    // Back to the built-in factories (tests start here).
    static void resetFactories();

    // The partner pages of tiles 4, 6 and 7 ("" for other tiles).
    static std::string partnerPageUrl(int menuId);
    static std::string partnerPageTitle(int menuId);

    // Lays the login popup over the home screen's navigation controller.
    using LoginOpener = std::function<void(HomeViewController&)>;
    static void openLoginPopup(HomeViewController& home);
    static void setLoginOpener(LoginOpener opener);

    // A new web page screen, or nullptr when there is no factory.
    using WebPageFactory = std::function<ui::ViewControllerPtr(const WebPageRequest&)>;
    static ui::ViewControllerPtr webPage(const WebPageRequest& request);
    static void setWebPageFactory(WebPageFactory factory);

    // A new personal centre (the home screen's profile action), or nullptr (logged) when there is no factory.
    using PersonalCentreFactory = std::function<ui::ViewControllerPtr()>;
    static ui::ViewControllerPtr personalCentre();
    static void setPersonalCentreFactory(PersonalCentreFactory factory);

    // The setting naming the snack-shop partner site.
    static constexpr const char* kSnackShopSetting = "SNACK_SHOP_URL";
};

#pragma once
// The application delegate: starts the app and builds its shell (a right
// drawer around the home screen in a themed navigation controller), shows the
// first-run guide pages and the launch cover, registers the advertising and
// sharing clients, reports the push token and handles remote notifications.

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controllers/DrawerController.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/IntroView.h"
#include "Platform/UI/Views/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

class StatisticsDatabase;
class ETNavigationController;

// The screen at the centre of the drawer and how it is handed the drawer.
struct HomeScreen {
    std::shared_ptr<ui::ViewController> controller;
    std::function<void(const std::shared_ptr<ui::DrawerController>&)> takeDrawer;
};

class AppDelegate : public ui::ApplicationDelegate,
                    public ui::AlertViewDelegate,
                    public ui::IntroViewDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
public:
    // The build number whose home screen has run, as "vierson" holds it.
    static constexpr long long kBuildNumber = 20150707;
    static constexpr double kLaunchCoverSeconds = 3.0;
    static constexpr double kRightDrawerWidth = 280;
    static constexpr int kPushAlertTag = 10;
    static constexpr int kReceivedBadgeNumber = 10;
    static constexpr double kIntroCrossDissolveSeconds = 0.3;
    // The launch options' entry that carries the notification payload.
    static constexpr const char* kLaunchOptionsRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

    // The delegate of the running application, if it is an AppDelegate.
    static std::shared_ptr<AppDelegate> current();

    // The home screen lives above the app core, so the program names how to
    // make it; without a maker the centre holds an empty page.
    static void setHomeScreenMaker(std::function<HomeScreen()> maker);

    std::shared_ptr<ui::Window> window;
    // The push token as 64 hex characters; the token reporter reads it from here.
    std::string deviceToken;
    std::shared_ptr<ui::DrawerController> drawerController;
    std::string serverDataHost;

    // Application delegate callbacks.
    bool didFinishLaunchingWithOptions(ui::Application& application, const foundation::Json& options) override;
    bool handleOpenURL(ui::Application& application, const std::string& url) override;
    bool openURL(ui::Application& application, const std::string& url, const std::string& sourceApplication,
                 const foundation::Json& annotation) override;
    void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application& application,
                                                          const std::string& deviceToken) override;
    void didFailToRegisterForRemoteNotificationsWithError(ui::Application& application,
                                                          const std::string& error) override;
    void didReceiveRemoteNotification(ui::Application& application, const foundation::Json& userInfo) override;
    void applicationDidBecomeActive(ui::Application& application) override;

    // The two start-up requests.
    void getbackgroundImage();
    void getStart();

    // The alert delegate of the notification alert.
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;
    void pushAlertButtonClicked(int buttonIndex);
    // A one- or two-button alert; the second button only for a non-empty title.
    void alertNotice(const std::string& title, const std::string& msg, const std::string& cancleButtonTitle,
                     const std::optional<std::string>& otherButtonTitle);

    // Nothing in the app calls these two: the home screen shows introduction
    // pages of its own. Three pages fade in over the window; when they
    // finish, a new navigation controller around the drawer becomes the root.
    void showIntroWithCrossDissolve();
    void introDidFinish() override;

    // The device model name of the machine identifier (setting MACHINE).
    static std::string deviceString();
    // The platform's text form of the token data ("<xxxxxxxx xxxxxxxx ...>")
    // without its brackets and blanks.
    static std::string deviceTokenText(const std::string& dataDescription);
    // The bundle picture of the launch cover for a screen's pixel size, if there is one.
    static std::optional<std::string> launchPictureName(double pixelWidth, double pixelHeight);
    // The text form of a value as the alerts print it ("%@").
    static std::string descriptionOf(const foundation::Json& value);

    // The launch cover's views (bottom: the launch picture; top: the start advertisement).
    const std::shared_ptr<ui::ImageView>& footImageView() const { return FootImageView; }
    const std::shared_ptr<ui::ImageView>& topImageView() const { return TopImageView; }
    const std::shared_ptr<ETNavigationController>& homeNavigationController() const { return homeNavC; }
    const std::shared_ptr<StatisticsDatabase>& statisticsDatabase() const { return m_database; }
    const std::shared_ptr<ui::IntroView>& introView() const { return intro; }

private:
    void createStatisticsDatabaseIfMissing();
    void registerServices();
    void buildShell();
    void setFirstRunFlags();
    void showRoot();
    void registerForRemoteNotifications(ui::Application& application);
    void showLaunchNotificationAlert(ui::Application& application, const foundation::Json& options);
    void observeActivation(ui::Application& application);
    void showLaunchCover();
    void applicationWillResignActiveNotification();
    void applicationDidBecomeActiveNotification();

    std::shared_ptr<StatisticsDatabase> m_database;
    std::shared_ptr<ETNavigationController> homeNavC;
    std::shared_ptr<ui::ImageView> FootImageView;
    std::shared_ptr<ui::ImageView> TopImageView;
    std::shared_ptr<ui::IntroView> intro;
    foundation::ObserverToken m_resignActiveObserver;
    foundation::ObserverToken m_becomeActiveObserver;
};

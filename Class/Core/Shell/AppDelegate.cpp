/*
 * Starts the app. On launch it prepares the statistics database and builds a right-drawer shell
 * around a home screen made by a registered maker. It then records the first-run flags and puts
 * the root in the window, with guide pages when the stored build differs. Only after that come the
 * two start-up requests, push registration, the activation observers and the launch cover. The
 * window, drawer controller and image views are members that later steps and other files read, so
 * the order of steps in didFinishLaunchingWithOptions matters.
 */
#include "Class/Core/Shell/AppDelegate.h"

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Shell/ETNavigationController.h"
#include "Class/Core/Shell/LoadingViewController.h"
#include "Class/Core/SideMenu/RightViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"

#include <filesystem>
#include <fstream>

namespace {

// A function-local static holds one maker for the whole process; buildShell reads it at launch, so
// setHomeScreenMaker must run before then to take effect.
std::function<HomeScreen()>& homeScreenMaker()
{
    static std::function<HomeScreen()> maker;
    return maker;
}

} // namespace

void AppDelegate::setHomeScreenMaker(std::function<HomeScreen()> maker)
{
    homeScreenMaker() = std::move(maker);
}

std::shared_ptr<AppDelegate> AppDelegate::current()
{
    // Null when there is no delegate or when it is another type.
    return std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
}

bool AppDelegate::didFinishLaunchingWithOptions(ui::Application& application, const foundation::Json& options)
{
    foundation::log("mid1: " + foundation::UserDefaults::standard().stringForKey("mid1"));
    createStatisticsDatabaseIfMissing();

    // FootImageView is sized to the window here, but it joins the window only in showLaunchCover,
    // after the root is visible.
    window = ui::make<ui::Window>(ui::Screen::main().bounds());
    const auto bounds = window->bounds();
    FootImageView = ui::make<ui::ImageView>(ui::Rect { 0, 0, bounds.width(), bounds.height() });

    // buildShell must come before showRoot, which wraps drawerController.
    registerServices();
    buildShell();
    setFirstRunFlags();
    showRoot();
    window->makeKeyAndVisible();

    getbackgroundImage();
    getStart();

    registerForRemoteNotifications(application);
    showLaunchNotificationAlert(application, options);
    // observeActivation and showLaunchCover call shared_from_this, which throws std::bad_weak_ptr
    // unless this delegate is owned by a std::shared_ptr.
    observeActivation(application);
    showLaunchCover();
    return true;
}

void AppDelegate::createStatisticsDatabaseIfMissing()
{
    const auto path = foundation::Paths::documentPath("DATA.SQLITE");
    std::error_code error;
    // An existing file is handled by its verdict. Unavailable is logged and kept; Incomplete is
    // opened and its device record made again; Damaged is moved aside and created anew. A sound
    // file, or one that cannot be moved aside, is left as it is, and m_database is not set.
    if (std::filesystem::exists(path, error)) {
        const auto found = StatisticsDatabase::check(path);
        // A busy file or a full disk: the file keeps its rows, the statements
        // fail until it is free, and the next launch checks it again.
        if (found.verdict == StatisticsDatabase::Verdict::Unavailable)
            foundation::log("DATA.SQLITE could not be checked (" + found.reason + "); kept");
        // A start that ended while it made the file: finished as it would have.
        if (found.verdict == StatisticsDatabase::Verdict::Incomplete) {
            foundation::log("DATA.SQLITE incomplete (" + found.reason + "); completed");
            m_database = StatisticsDatabase::open(path, "open fail....");
            DeviceRecord::recreateInDatabase(*m_database);
            return;
        }
        // A file that cannot hold the statistics would stop them for good.
        if (found.verdict != StatisticsDatabase::Verdict::Damaged || !StatisticsDatabase::moveAside(path))
            return;
        foundation::log("DATA.SQLITE unusable (" + found.reason + "); moved aside and created again");
        // Opening the moved path makes the file again, for the same installation.
        m_database = StatisticsDatabase::open(path, "open fail....");
        return;
    }
    // A new file: journal files left at that path are removed before the empty file is made and
    // handed to createDBWithPath.
    store::removeJournals(path);
    std::ofstream(path).close();
    m_database = DeviceRecord::createDBWithPath(path);
}

void AppDelegate::buildShell()
{
    auto& maker = homeScreenMaker();
    // Without a maker the centre is a plain empty controller, and no drawer is handed over.
    auto home = maker ? maker() : HomeScreen { ui::make<ui::ViewController>(), {} };
    auto side = ui::make<RightViewController>();
    homeNavC = ui::make<ETNavigationController>(home.controller);
    drawerController = ui::make<ui::DrawerController>(homeNavC, side);
    // Both gesture masks take every gesture, so any of them opens or closes the drawer.
    drawerController->setMaximumRightDrawerWidth(kRightDrawerWidth);
    drawerController->setOpenDrawerGestureModeMask(ui::OpenDrawerGesture::All);
    drawerController->setCloseDrawerGestureModeMask(ui::CloseDrawerGesture::All);
    // The home screen gets the drawer only after its width and gestures are set.
    if (home.takeDrawer)
        home.takeDrawer(drawerController);
}

void AppDelegate::setFirstRunFlags()
{
    auto& defaults = foundation::UserDefaults::standard();
    // The batch stays alive across every write below.
    foundation::UserDefaults::Batch flags(defaults);
    // On the first launch everLaunched is still false, so both flags become true; on each later
    // launch firstLaunch is set back to false.
    if (!defaults.boolForKey("everLaunched")) {
        defaults.setBool(true, "everLaunched");
        defaults.setBool(true, "firstLaunch");
    } else {
        defaults.setBool(false, "firstLaunch");
    }
}

void AppDelegate::showRoot()
{
    auto root = ui::make<ETNavigationController>(drawerController);
    // The window's root is a second navigation controller with its bar hidden, around the drawer
    // that itself holds homeNavC. The guide shows whenever the stored "vierson" differs from
    // kBuildNumber; nothing here writes that key.
    root->setNavigationBarHidden(true);
    // The guide pages go on before the root joins the window, so the home
    // screen's view loads only when the drawer is first shown.
    if (foundation::UserDefaults::standard().integerForKey("vierson") != kBuildNumber) {
        auto guide = ui::make<LoadingViewController>(
            std::vector<std::string> { "new_user1@2x.png", "new_user2@2x.png", "new_user3@2x.png" });
        guide->setLoadingType(0);
        root->pushViewController(guide, true);
    }
    window->setRootViewController(root);
}

void AppDelegate::observeActivation(ui::Application& application)
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    std::weak_ptr<AppDelegate> weak = shared_from_this();
    // Both observers hold only a weak pointer, so they neither keep the delegate alive nor call
    // into it once it is gone; their tokens are kept in members.
    m_resignActiveObserver = center.addObserver(weak, ui::Application::kWillResignActiveNotification, &application,
                                                [weak](const foundation::Notification&) {
                                                    if (auto self = weak.lock())
                                                        self->applicationWillResignActiveNotification();
                                                });
    m_becomeActiveObserver = center.addObserver(weak, ui::Application::kDidBecomeActiveNotification, &application,
                                                [weak](const foundation::Notification&) {
                                                    if (auto self = weak.lock())
                                                        self->applicationDidBecomeActiveNotification();
                                                });
}

void AppDelegate::applicationWillResignActiveNotification()
{
    // Forwards the notification to the delegate callback with the shared application.
    applicationWillResignActive(ui::Application::shared());
}

void AppDelegate::applicationDidBecomeActiveNotification()
{
    applicationDidBecomeActive(ui::Application::shared());
}

std::string AppDelegate::deviceString()
{
    return DeviceRecord::deviceString();
}

void AppDelegate::showIntroWithCrossDissolve()
{
    // With no window there is nothing to fade the pages into.
    if (!window)
        return;
    intro = ui::make<ui::IntroView>(window->bounds(),
                                    std::vector<std::string> { "new_user1", "new_user2", "new_user3" });
    intro->setDelegate(this);
    intro->showInView(*window, kIntroCrossDissolveSeconds);
}

void AppDelegate::introDidFinish()
{
    // Replaces the root with a new navigation controller around the same drawer, dropping any
    // guide pages that showRoot pushed.
    if (window && drawerController)
        window->setRootViewController(ui::make<ETNavigationController>(drawerController));
}

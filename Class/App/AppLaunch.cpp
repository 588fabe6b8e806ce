/*
 * Parses the command line into AppOptions and starts the app, either in a desktop window or
 * headless under a script. Both faces call launchApplication, which starts the settings, drops
 * unnamed WiFi passwords, installs the home screen maker and hands a new AppDelegate to the shared
 * Application. relaunchApplication tears the running app down and goes through launchApplication
 * again. The headless face runs the main run loop on a manual clock and registers the app and
 * screen commands before the script runs. Both faces reset the shared Application before they
 * return their exit status.
 */
#include "Class/App/AppLaunch.h"

#include "Class/App/AppDriverCommands.h"
#include "Class/App/OpenableScreens.h"
#include "Class/App/ScreenCommands.h"
#include "Class/Core/Shell/AppDelegate.h"
#include "Class/Core/Shell/AppSettings.h"
#include "Class/Home/HomeScreen/HomeViewController.h"
#include "Class/Wifi/WifiPasswords.h"
#include "Platform/Desktop/DesktopWindow.h"
#include "Platform/Desktop/HeadlessDriver.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Services/AdvertisingClient.h"
#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Views/Window.h"

#include <fstream>
#include <iostream>

namespace {

// The setter holds the home screen only weakly, so it never keeps the screen alive, and it does
// nothing once the screen is gone.
HomeScreen makeHomeScreen()
{
    auto home = std::make_shared<HomeViewController>();
    std::weak_ptr<HomeViewController> weak = home;
    return { home, [weak](const std::shared_ptr<ui::DrawerController>& drawer) {
                if (auto screen = weak.lock())
                    screen->drawerController = drawer;
            } };
}

} // namespace

// Arguments are read left to right, and a flag with a value consumes the next argument. A value
// flag given as the last argument fails its test and ends as an unknown argument: "--open" alone
// gives the error unknown argument "--open". --help or the first unknown argument stops the scan
// at once, which also skips the checks after the loop.
AppOptions parseAppOptions(int argc, char** argv)
{
    AppOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data-dir" && i + 1 < argc)
            options.dataDir = argv[++i];
        else if (arg == "--headless")
            options.headless = true;
        else if (arg == "--script" && i + 1 < argc)
            options.script = argv[++i];
        else if (arg == "--open" && i + 1 < argc)
            options.openClass = argv[++i];
        else if (arg == "--help") {
            options.help = true;
            return options;
        } else {
            options.error = "unknown argument \"" + arg + "\"";
            return options;
        }
    }
    // These cross-checks run only after a full scan. The screen check runs last, so its error
    // replaces the --script one when both apply.
    if (options.script && !options.headless)
        options.error = "--script needs --headless";
    if (options.openClass && !openableScreens().contains(*options.openClass))
        options.error = "no screen \"" + *options.openClass + "\" to open";
    return options;
}

std::string appUsage()
{
    return "usage: velmora [--data-dir DIR] [--headless --script FILE] [--open CLASS]\n"
           "  --data-dir DIR   the data folder (default: VELMORA_HOME, else ~/.velmora)\n"
           "  --headless       run without a window, driven by a script\n"
           "  --script FILE    the script that drives the app (with --headless)\n"
           "  --open CLASS     a screen to show once the app has started\n"
           "  --help           print this and exit\n";
}

void launchApplication(const foundation::Json& options)
{
    // Runs on every launch and relaunch, so each of these steps is repeated after
    // relaunchApplication.
    AppSettings::start();
    WifiPasswords::removeUnnamed();
    AppDelegate::setHomeScreenMaker(makeHomeScreen);
    auto& application = ui::Application::shared();
    application.setDelegate(std::make_shared<AppDelegate>());
    application.launch(options);
}

void relaunchApplication(const foundation::Json& options, int badge)
{
    auto& application = ui::Application::shared();
    // Termination comes first. Then the alerts, the application's state and the advertising and
    // sharing clients are cleared, so the new launch starts with none of the old run's state. The
    // badge is set just before that launch.
    application.terminate();
    ui::AlertView::removeAll();
    application.reset();
    services::AdvertisingClient::shared().reset();
    services::SharingClient::shared().reset();
    application.setApplicationIconBadgeNumber(badge);
    launchApplication(options);
}

int runHeadless(const std::filesystem::path& scriptPath, const std::optional<std::string>& openClass)
{
    std::ifstream script(scriptPath);
    if (!script) {
        std::cerr << "velmora: cannot read the script " << scriptPath << std::endl;
        return 1;
    }
    // The driver keeps standard error for its own messages.
    foundation::setLogEcho(false);
    // With the manual clock, timers fire only when the driver moves time. advance(0) runs what the
    // launch queued for "now" before the first command.
    foundation::RunLoop::main().reset(std::make_shared<foundation::ManualClock>());
    launchApplication();
    foundation::RunLoop::main().advance(0);
    desktop::HeadlessDriver driver(std::cout, std::cerr);
    registerAppCommands(driver, relaunchApplication);
    registerScreenCommands(driver);
    // --open runs as an "open" line before the script, and the run ends with status 1 if that
    // screen cannot be pushed.
    if (openClass && !driver.runLine("open " + *openClass))
        return 1;
    const int status = driver.run(script);
    // Gives the run loop 2.0 more seconds of its clock for what the script left pending, before
    // the teardown.
    foundation::RunLoop::main().settle(2.0);
    // The app's windows go before the platform's own statics do.
    ui::Application::shared().reset();
    return status;
}

int runWindowed(const std::optional<std::string>& openClass)
{
    desktop::DesktopWindow desktopWindow;
    std::string error;
    // Without a window the app is never launched and the status is 1.
    if (!desktopWindow.open("Velmora", error)) {
        std::cerr << "velmora: no display to open a window on (" << error
                  << "); run with --headless --script FILE" << std::endl;
        return 1;
    }
    launchApplication();
    // Unlike the headless face, a failed --open only prints its error here; the window still runs.
    if (openClass && !openScreen(*openClass, error))
        std::cerr << "velmora: " << error << std::endl;
    const int status = desktopWindow.run();
    ui::Application::shared().reset();
    return status;
}

#include "Class/App/AppLaunch.h"

#include "Class/App/DemoRootViewController.h"
#include "Platform/Desktop/DesktopWindow.h"
#include "Platform/Desktop/HeadlessDriver.h"
#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Window.h"

#include <fstream>
#include <iostream>

namespace {

// The window lives as long as the program.
std::shared_ptr<ui::Window>& mainWindow()
{
    static std::shared_ptr<ui::Window> window;
    return window;
}

} // namespace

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
        else {
            options.error = "unknown argument \"" + arg + "\"";
            return options;
        }
    }
    if (options.script && !options.headless)
        options.error = "--script needs --headless";
    return options;
}

void launchApplication()
{
    auto window = std::make_shared<ui::Window>(ui::Screen::main().bounds());
    window->setRootViewController(std::make_shared<DemoRootViewController>());
    window->makeKeyAndVisible();
    mainWindow() = window;
}

int runHeadless(const std::filesystem::path& scriptPath)
{
    std::ifstream script(scriptPath);
    if (!script) {
        std::cerr << "velmora: cannot read the script " << scriptPath << std::endl;
        return 1;
    }
    // The driver keeps standard error for its own messages.
    foundation::setLogEcho(false);
    foundation::RunLoop::main().reset(std::make_shared<foundation::ManualClock>());
    launchApplication();
    foundation::RunLoop::main().advance(0);
    desktop::HeadlessDriver driver(std::cout, std::cerr);
    const int status = driver.run(script);
    foundation::RunLoop::main().settle(2.0);
    return status;
}

int runWindowed()
{
    desktop::DesktopWindow desktopWindow;
    std::string error;
    if (!desktopWindow.open("Velmora", error)) {
        std::cerr << "velmora: no display to open a window on (" << error
                  << "); run with --headless --script FILE" << std::endl;
        return 1;
    }
    launchApplication();
    return desktopWindow.run();
}

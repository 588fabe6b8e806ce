#include "Class/App/ScreenCommands.h"

#include "Class/App/OpenableScreens.h"
#include "Platform/Desktop/ViewQueries.h"

#include <sstream>

namespace {

bool pick(desktop::HeadlessDriver& driver, const std::string& argument)
{
    ui::Window* window = driver.window();
    if (!window)
        return driver.fail("pick: no window is shown");
    std::string error;
    if (argument == "cancel") {
        if (!desktop::cancelPhotoPick(*window, error))
            return driver.fail("pick: " + error);
        driver.wait(0);
        return true;
    }
    std::vector<std::string> names;
    std::istringstream words(argument);
    for (std::string name; words >> name;)
        names.push_back(name);
    if (names.empty())
        return driver.fail("pick needs FILE or cancel");
    if (!desktop::pickPhotos(*window, names, error))
        return driver.fail("pick: " + error);
    driver.wait(0);
    return true;
}

} // namespace

void registerScreenCommands(desktop::HeadlessDriver& driver)
{
    driver.registerCommand("pick", pick);
    driver.registerCommand("open", [](desktop::HeadlessDriver& d, const std::string& argument) {
        std::string error;
        if (!openScreen(argument, error))
            return d.fail("open: " + error);
        d.wait(ui::ViewController::kTransitionDuration);
        return true;
    });
}

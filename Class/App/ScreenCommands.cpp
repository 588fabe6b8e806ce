#include "Class/App/ScreenCommands.h"

#include "Class/App/OpenableScreens.h"
#include "Platform/UI/PhotoPicker.h"

#include <sstream>

namespace {

bool pick(desktop::HeadlessDriver& driver, const std::string& argument)
{
    auto picker = ui::PhotoPicker::shown();
    if (!picker)
        return driver.fail("pick: no photo picker shows");
    if (argument == "cancel") {
        picker->cancel();
        driver.wait(0);
        return true;
    }
    std::vector<std::filesystem::path> files;
    std::istringstream names(argument);
    for (std::string name; names >> name;)
        files.push_back(ui::PhotoPicker::resolve(name));
    if (files.empty())
        return driver.fail("pick needs FILE or cancel");
    std::string error;
    if (!picker->pickFiles(files, error))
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

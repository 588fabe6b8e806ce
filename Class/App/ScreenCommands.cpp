/*
 * Registers the pick, share and open script commands on the driver. When a handler cannot act, it
 * returns driver.fail with a message that begins with the command's name. Otherwise it acts
 * through the desktop helpers and then waits, so the next command sees the result. pick and share
 * wait zero time; open waits the view controllers' transition duration.
 */
#include "Class/App/ScreenCommands.h"

#include "Class/App/OpenableScreens.h"
#include "Platform/Desktop/ViewQueries.h"
#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Controllers/ActionSheet.h"

#include <sstream>

namespace {

// Only the exact argument "cancel" cancels. Anything else is split on whitespace into names, so
// "a.png  b.jpg" gives two names, and a name cannot contain a space.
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

// A person picks a platform (a success, or a failure when the platform
// refuses) or "取消"; what the pick reports is the sharing client's.
bool share(desktop::HeadlessDriver& driver, const std::string& argument)
{
    // The word is parsed before the sheet is looked at, so a bad word fails even when no sheet
    // shows.
    const auto result = services::SharingClient::shareResultFromText(argument);
    if (!result)
        return driver.fail("share needs success, failure or cancel, not \"" + argument + "\"");
    auto& client = services::SharingClient::shared();
    const auto sheet = client.visibleShareSheet();
    ui::Window* window = driver.window();
    if (!sheet || !window)
        return driver.fail("share: no share sheet shows");
    const bool cancel = *result == services::ShareResult::Cancel;
    // Success and failure both tap index 0, the first platform. If index 0 is the cancel button,
    // the sheet lists no platform.
    const int index = cancel ? sheet->cancelButtonIndex() : 0;
    if (!cancel && index == sheet->cancelButtonIndex())
        return driver.fail("share: the share sheet lists no platform");
    const std::string title = sheet->buttonTitleAtIndex(index);
    // The row is found by its title. The tap is probed from the window first, so a covered row
    // makes the command fail instead of tapping whatever lies on top of it.
    ui::View* row = desktop::topmostVisible(*sheet, desktop::showsText(title));
    if (!row)
        return driver.fail("share: \"" + title + "\" does not show on the share sheet");
    if (const auto probe = desktop::probeTap(*window, *row); !probe.reachedTarget)
        return driver.fail("share: a tap on \"" + title + "\" would not reach it: " + probe.reason);
    // The refusal is armed only after every check has passed, just before the tap. A command that
    // fails therefore leaves no armed failure behind.
    if (*result == services::ShareResult::Fail)
        client.failNextPick();
    desktop::tapView(*window, *row);
    driver.wait(0);
    return true;
}

} // namespace

void registerScreenCommands(desktop::HeadlessDriver& driver)
{
    driver.registerCommand("pick", pick);
    driver.registerCommand("share", share);
    driver.registerCommand("open", [](desktop::HeadlessDriver& d, const std::string& argument) {
        std::string error;
        if (!openScreen(argument, error))
            return d.fail("open: " + error);
        d.wait(ui::ViewController::kTransitionDuration);
        return true;
    });
}

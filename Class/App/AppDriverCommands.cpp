#include "Class/App/AppDriverCommands.h"

#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Application.h"

#include <memory>
#include <optional>

namespace {

constexpr const char* kRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

// The payload of notify and launchnotify: a JSON object.
std::optional<foundation::Json> payloadOf(desktop::HeadlessDriver& driver, const std::string& command,
                                          const std::string& argument)
{
    auto payload = foundation::parseJson(argument);
    if (!foundation::isObject(payload)) {
        driver.fail(command + " needs a JSON object, not \"" + argument + "\"");
        return std::nullopt;
    }
    return payload;
}

} // namespace

void registerAppCommands(desktop::HeadlessDriver& driver, Relaunch relaunch)
{
    driver.registerCommand("notify", [](desktop::HeadlessDriver& d, const std::string& argument) {
        const auto payload = payloadOf(d, "notify", argument);
        if (!payload)
            return false;
        ui::Application::shared().deliverRemoteNotification(*payload);
        d.wait(0);
        return true;
    });
    driver.registerCommand("launchnotify", [relaunch](desktop::HeadlessDriver& d, const std::string& argument) {
        const auto payload = payloadOf(d, "launchnotify", argument);
        if (!payload)
            return false;
        // The notification put its badge on the icon while the app was not running.
        const auto& aps = foundation::member(*payload, "aps");
        const int badge = foundation::has(aps, "badge") ? foundation::intOf(aps, "badge") : 1;
        relaunch({ { kRemoteNotificationKey, *payload } }, badge);
        d.wait(0);
        return true;
    });
    driver.registerCommand("background", [](desktop::HeadlessDriver& d, const std::string&) {
        ui::Application::shared().enterBackground();
        d.wait(0);
        return true;
    });
    driver.registerCommand("foreground", [](desktop::HeadlessDriver& d, const std::string&) {
        ui::Application::shared().becomeActive();
        d.wait(0);
        return true;
    });
    driver.registerCommand("share", [](desktop::HeadlessDriver& d, const std::string& argument) {
        const auto result = services::SharingClient::shareResultFromText(argument);
        if (!result)
            return d.fail("share needs success, failure or cancel, not \"" + argument + "\"");
        services::SharingClient::shared().setNextShareResult(*result);
        return true;
    });
    // The links opened since the last "opened"; the application's list starts over when it is reset.
    auto printed = std::make_shared<size_t>(0);
    driver.registerCommand("opened", [printed](desktop::HeadlessDriver& d, const std::string&) {
        const auto& urls = ui::Application::shared().openedURLs();
        if (*printed > urls.size())
            *printed = 0;
        for (size_t i = *printed; i < urls.size(); ++i)
            d.out() << urls[i] << "\n";
        *printed = urls.size();
        return true;
    });
}

/*
 * Registers headless-driver commands that act on the shared application. They deliver a remote
 * notification, relaunch with one, move the app between background and foreground, print newly
 * opened links, choose the camera's picture, and switch WiFi off or on through the WIFI_INTERFACE
 * setting. Each handler returns true when it has acted, and otherwise returns the result of the
 * driver's fail with a message naming the command. State that must last between calls (how many
 * links were printed, the interface saved by "wifi off") lives in shared pointers captured by the
 * lambdas, so it stays as long as the driver keeps the commands.
 */
#include "Class/App/AppDriverCommands.h"

#include "WiFiDialerLibrary/DialerSettings.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Media/CaptureDevice.h"
#include "Platform/UI/Views/Application.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace {

// Key under which relaunch receives the notification payload in the launch options.
constexpr const char* kRemoteNotificationKey = "UIApplicationLaunchOptionsRemoteNotificationKey";

// The payload of notify and launchnotify: a JSON object.
std::optional<foundation::Json> payloadOf(desktop::HeadlessDriver& driver, const std::string& command,
                                          const std::string& argument)
{
    // Any argument that does not parse to a JSON object is reported through fail and yields
    // nullopt, so the calling command returns false.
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
        // Badge from aps.badge when present, else 1: {"aps":{"badge":3}} gives 3, {"aps":{}} gives
        // 1.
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
    // The links opened since the last "opened"; the application's list starts over when it is reset.
    auto printed = std::make_shared<size_t>(0);
    driver.registerCommand("opened", [printed](desktop::HeadlessDriver& d, const std::string&) {
        const auto& urls = ui::Application::shared().openedURLs();
        // A list shorter than the count already printed means the application's list was reset, so
        // printing restarts from its first entry: with 3 printed and 1 link now, that one link is
        // printed.
        if (*printed > urls.size())
            *printed = 0;
        for (size_t i = *printed; i < urls.size(); ++i)
            d.out() << urls[i] << "\n";
        *printed = urls.size();
        return true;
    });
    driver.registerCommand("camera", [](desktop::HeadlessDriver& d, const std::string& argument) {
        // The no-camera marker is stored as given, without being turned into a path.
        if (argument == media::kNoCamera) {
            foundation::Settings::set("CAMERA_IMAGE", media::kNoCamera);
            return true;
        }
        std::error_code error;
        const auto path = std::filesystem::absolute(argument, error);
        // The argument must be non-empty, turn into an absolute path and be accepted by
        // fileCamera; the absolute form is stored, so a relative argument keeps naming the same
        // file.
        if (argument.empty() || error || !media::CaptureDevice::fileCamera(path.string()))
            return d.fail("camera needs a PNG or JPEG picture or none, not \"" + argument + "\"");
        foundation::Settings::set("CAMERA_IMAGE", path.string());
        return true;
    });
    // The interface that stood for the WiFi before "wifi off", so that "wifi on" brings it back.
    auto wifiInterface = std::make_shared<std::optional<std::string>>();
    driver.registerCommand("wifi", [wifiInterface](desktop::HeadlessDriver& d, const std::string& argument) {
        // Dialer defaults are registered before WIFI_INTERFACE is read or written.
        dialer::registerDialerDefaults();
        if (argument == "off") {
            // The interface is saved only on the first "off", so a second "off" keeps the real
            // name rather than the placeholder.
            if (!*wifiInterface)
                *wifiInterface = foundation::Settings::get("WIFI_INTERFACE");
            // No interface has this name: the phone is off WiFi.
            foundation::Settings::set("WIFI_INTERFACE", "vm-nowifi0");
            return true;
        }
        if (argument == "on") {
            // "on" without an earlier "off" leaves the setting as it is; the reset lets the next
            // "off" save the interface again.
            if (*wifiInterface)
                foundation::Settings::set("WIFI_INTERFACE", **wifiInterface);
            wifiInterface->reset();
            return true;
        }
        return d.fail("wifi needs off or on, not \"" + argument + "\"");
    });
}

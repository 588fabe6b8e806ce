/*
 * Turns an app's id into its App Store page link and opens it, with the host read from settings.
 */
#include "Class/Home/AppStore/AppStoreLink.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Views/Application.h"

#include <algorithm>

namespace {

// Registers itunes.apple.com as the host setting's default when this file's globals are
// initialized; pageLink names hostDefault so the variable counts as used.
const bool hostDefault = [] {
    foundation::Settings::registerDefault(AppStoreLink::kHostSetting, "itunes.apple.com");
    return true;
}();

bool isNumeric(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<std::string> AppStoreLink::pageLink(const std::string& appid)
{
    (void)hostDefault;
    // Empty text or any non-digit, e.g. "12a", makes no link.
    if (!isNumeric(appid))
        return std::nullopt;
    return "itms-apps://" + foundation::Settings::get(kHostSetting) + "/app/id" + appid + "?mt=8&uo=4";
}

bool AppStoreLink::openPage(const std::string& appid)
{
    const auto link = pageLink(appid);
    if (!link) {
        foundation::log("app store: an app without a numeric id has no page; nothing opened");
        return false;
    }
    // Returns whatever the platform's openURL reports.
    return ui::Application::shared().openURL(*link);
}

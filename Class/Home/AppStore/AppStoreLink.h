#pragma once
// The App Store page of an app: "itms-apps://" + the setting APP_STORE_HOST +
// "/app/id" + appid + "?mt=8&uo=4". The appid comes from a server reply, so
// only a numeric one makes a link.

#include <optional>
#include <string>

class AppStoreLink {
public:
    static constexpr const char* kHostSetting = "APP_STORE_HOST";

    // The link, or nullopt for an appid that is not all digits.
    static std::optional<std::string> pageLink(const std::string& appid);
    // Opens the link through the platform; an appid without a link opens nothing.
    static bool openPage(const std::string& appid);
};

// Remote notifications: registration, the device token and its reports, the
// notification alert, and the alert of a launch by notification.

#include "Class/Core/Shell/AppDelegate.h"

#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Shell/MessageUdpSocket.h"
#include "Class/Core/Helpers/OutsideValues.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"

#include <algorithm>
#include <cctype>

namespace {

// The same badge, sound and alert set serves both registration paths.
constexpr unsigned kNotificationTypes =
    ui::RemoteNotificationType::Badge | ui::RemoteNotificationType::Sound | ui::RemoteNotificationType::Alert;

void reportDeviceToken()
{
    // Each report makes a new socket to send the push data, which reads the token from
    // deviceToken.
    MessageUdpSocket::create()->sendApnsData();
}

bool isPlainWord(const std::string& text)
{
    // A plain word is non-empty and holds only letters, digits, "_", "." and "/"; "a b" and "" are
    // not plain words and get quoted.
    return !text.empty() && std::ranges::all_of(text, [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == '/';
    });
}

std::string quoted(const std::string& text)
{
    std::string result = "\"";
    for (char c : text) {
        // Quotes and backslashes get a backslash in front and a newline becomes the two characters
        // \n, so a"b prints as "a\"b".
        if (c == '"' || c == '\\')
            result.push_back('\\');
        if (c == '\n') {
            result += "\\n";
            continue;
        }
        result.push_back(c);
    }
    return result + "\"";
}

// Writes a value in the alerts' print form, indenting four spaces more at each level. {"alert":"Hi
// there"} gives "{", then `    alert = "Hi there";`, then "}". Arrays use "(" and ")" with ",\n"
// between items, null prints as (null), and numbers and booleans print as their text. The function
// recurses once for each level of nesting.
void describe(const foundation::Json& value, const std::string& indent, std::string& out)
{
    if (value.is_object()) {
        out += "{\n";
        for (const auto& [key, member] : value.items()) {
            out += indent + "    " + (isPlainWord(key) ? key : quoted(key)) + " = ";
            describe(member, indent + "    ", out);
            out += ";\n";
        }
        out += indent + "}";
    } else if (value.is_array()) {
        out += "(\n";
        for (size_t i = 0; i < value.size(); ++i) {
            out += indent + "    ";
            describe(value[i], indent + "    ", out);
            out += i + 1 < value.size() ? ",\n" : "\n";
        }
        out += indent + ")";
    } else if (value.is_string()) {
        const auto text = value.get<std::string>();
        out += isPlainWord(text) ? text : quoted(text);
    } else if (value.is_null()) {
        out += "(null)";
    } else {
        out += foundation::textOf(value);
    }
}

} // namespace

std::string AppDelegate::descriptionOf(const foundation::Json& value)
{
    std::string out;
    describe(value, "", out);
    return out;
}

std::string AppDelegate::deviceTokenText(const std::string& dataDescription)
{
    // A text shorter than two characters has no brackets to cut, so the token is empty.
    if (dataDescription.size() < 2)
        return {};
    // Drops the first and last characters and then every blank: "<ab12 cd34>" becomes "ab12cd34".
    auto text = dataDescription.substr(1, dataDescription.size() - 2);
    std::erase(text, ' ');
    return text;
}

void AppDelegate::registerForRemoteNotifications(ui::Application& application)
{
    const auto majorVersion = foundation::integerValueOfText(DeviceRecord::systemVersion());
    // Systems from major version 8 on register settings and then remote notifications; older ones
    // use the single types call.
    if (majorVersion >= 8) {
        application.registerUserNotificationSettings(kNotificationTypes);
        application.registerForRemoteNotifications();
    } else {
        application.registerForRemoteNotificationTypes(kNotificationTypes);
    }
}

void AppDelegate::showLaunchNotificationAlert(ui::Application& application, const foundation::Json& options)
{
    // Options count when they are anything but null or an empty object; with no options, or with
    // no badge, no alert shows.
    const bool hasOptions = !options.is_null() && !(options.is_object() && options.empty());
    if (!hasOptions || application.applicationIconBadgeNumber() < 1)
        return;
    // Each such launch takes one from the badge, so 3 becomes 2.
    application.setApplicationIconBadgeNumber(application.applicationIconBadgeNumber() - 1);
    const auto& payload = foundation::member(options, kLaunchOptionsRemoteNotificationKey);
    const auto message = descriptionOf(foundation::member(payload, "aps"));
    ui::make<ui::AlertView>("finish Loaunch", message, std::weak_ptr<ui::AlertViewDelegate>(), "cancel")->show();
}

void AppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(ui::Application&, const std::string& token)
{
    // deviceToken is set before the report, which reads it.
    deviceToken = deviceTokenText(ui::dataDescription(token));
    // The token is a secret: the log says that it came, not what it is.
    foundation::log("push token received");
    reportDeviceToken();
}

void AppDelegate::didFailToRegisterForRemoteNotificationsWithError(ui::Application&, const std::string& error)
{
    foundation::log("remote notification registration failed: " + error);
}

void AppDelegate::applicationDidBecomeActive(ui::Application&)
{
    // Every activation reports again, even before a token has arrived, when deviceToken is still
    // empty.
    reportDeviceToken();
}

void AppDelegate::didReceiveRemoteNotification(ui::Application& application, const foundation::Json& userInfo)
{
    // What the JSON reader would refuse is no payload (printing it would recurse once per level).
    if (foundation::jsonDepth(userInfo) > foundation::kMaxJsonDepth)
        return foundation::log("remote notification too deeply nested; ignored");
    // The badge is set to a fixed count, not raised by one per notification.
    application.setApplicationIconBadgeNumber(kReceivedBadgeNumber);

    // The payload is the sender's text: the log says only what is done with it.
    const auto& aps = foundation::member(userInfo, "aps");
    // The alert shows only when "aps" is an object with an "alert" member, yet its message is the
    // payload's top-level "title".
    const bool showsAlert = foundation::isObject(aps) && aps.contains("alert");
    foundation::log(showsAlert ? "remote notification received: shown as an alert" : "remote notification received");
    if (showsAlert) {
        // The delegate is this object, so a button tap comes back to clickedButtonAtIndex, which
        // knows the alert by kPushAlertTag.
        auto alert = ui::make<ui::AlertView>("推送消息", foundation::textOf(userInfo, "title"),
                                             std::weak_ptr<ui::AlertViewDelegate>(shared_from_this()), "关闭",
                                             std::vector<std::string> { "处理推送内容" });
        alert->setTag(kPushAlertTag);
        alert->show();
    }

    // A payload past the budget of outside values is shown but not kept.
    if (!OutsideValues::fit({ { "PushUserInfo", userInfo } }, "remote notification"))
        return;
    // The whole payload is kept under "PushUserInfo" and written out at once, replacing any
    // earlier one.
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(userInfo, "PushUserInfo");
    defaults.synchronize();
}

void AppDelegate::clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex)
{
    // alertNotice sets no tag, so only taps on the tagged push alert go on.
    if (alertView.tag() == kPushAlertTag)
        pushAlertButtonClicked(buttonIndex);
}

void AppDelegate::alertNotice(const std::string& title, const std::string& msg, const std::string& cancleButtonTitle,
                              const std::optional<std::string>& otherButtonTitle)
{
    std::vector<std::string> others;
    // A nullopt or empty second title leaves a one-button alert.
    if (otherButtonTitle && !otherButtonTitle->empty())
        others.push_back(*otherButtonTitle);
    ui::make<ui::AlertView>(title, msg, std::weak_ptr<ui::AlertViewDelegate>(shared_from_this()), cancleButtonTitle,
                            std::move(others))
        ->show();
}

void AppDelegate::pushAlertButtonClicked(int buttonIndex)
{
    // Index 0 is the close button and any other index is the handle button; both only log.
    foundation::log(buttonIndex == 0 ? "push alert closed" : "push alert: handle the pushed content");
}

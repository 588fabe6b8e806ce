/*
 * Checks AppDelegate's push-notification handling. deviceTokenText turns a data description into
 * bare hex. Launch registers for badge, sound and alert types, stores the token without logging
 * it, and registration errors are only logged. alertNotice shows the second button only for a
 * non-empty title. A remote notification received while running sets the badge, may raise an alert
 * and stores its payload on disk without logging it. A launch carrying a payload and a non-zero
 * badge raises a launch alert and lowers the badge.
 */
#include "Tests/Core/AppDelegateTestSupport.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"

namespace coretest {
namespace {

using foundation::Json;

// The conversion removes the angle brackets and the blanks and keeps the hex digits as given.
// Empty input and "<>" both give an empty token.
TEST(AppDelegateDeviceToken, TextFormLosesBracketsAndBlanks)
{
    const struct {
        const char* description;
        const char* token;
    } cases[] = {
        { "<0a1b2c3d 4e5f6071 8293a4b5 c6d7e8f9 00112233 44556677 8899aabb ccddeeff>",
          "0a1b2c3d4e5f60718293a4b5c6d7e8f900112233445566778899aabbccddeeff" },
        { "<ab cd>", "abcd" },
        { "<>", "" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(AppDelegate::deviceTokenText(c.description), c.token) << c.description;
}

TEST(AppDelegateDeviceToken, PlatformTokenBecomesSixtyFourHexDigits)
{
    std::string bytes;
    // Bytes follow i * 7 + 1, so the first four are 1, 8, 15 and 22, which give "01080f16" at two
    // lowercase hex digits per byte. 32 bytes give 64 digits.
    for (int i = 0; i < 32; ++i)
        bytes.push_back(static_cast<char>(i * 7 + 1));
    const auto text = AppDelegate::deviceTokenText(ui::dataDescription(bytes));
    ASSERT_EQ(text.size(), 64u);
    EXPECT_EQ(text.substr(0, 8), "01080f16");
    EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos);
}

class AppDelegateNotificationTest : public AppTest {};

TEST_F(AppDelegateNotificationTest, RegistersAndKeepsTheTokenWithoutLoggingIt)
{
    foundation::LogCapture log;
    launch();
    EXPECT_EQ(application().registeredNotificationTypes(),
              ui::RemoteNotificationType::Badge | ui::RemoteNotificationType::Sound
                  | ui::RemoteNotificationType::Alert);
    // The token arrives after launch, so the loop is pumped until it is set. The expected token is
    // derived from the same data directory the platform uses.
    ASSERT_TRUE(testsupport::runUntil([&] { return !delegate->deviceToken.empty(); }));
    const auto expected = AppDelegate::deviceTokenText(
        ui::dataDescription(ui::Application::deviceTokenForDataDir(foundation::Paths::dataDir().string())));
    EXPECT_EQ(delegate->deviceToken, expected);
    EXPECT_EQ(delegate->deviceToken.size(), 64u);
    EXPECT_FALSE(log.contains(delegate->deviceToken));
    // Even the first eight digits of the token must stay out of the log.
    EXPECT_FALSE(log.contains(delegate->deviceToken.substr(0, 8)));
}

TEST_F(AppDelegateNotificationTest, OlderSystemsRegisterWithTheTypes)
{
    // Under SYSTEM_VERSION 7.1 registration is expected to give the same three types and still
    // deliver a token.
    foundation::Settings::set("SYSTEM_VERSION", "7.1");
    launch();
    EXPECT_EQ(application().registeredNotificationTypes(),
              ui::RemoteNotificationType::Badge | ui::RemoteNotificationType::Sound
                  | ui::RemoteNotificationType::Alert);
    EXPECT_TRUE(testsupport::runUntil([&] { return !delegate->deviceToken.empty(); }));
}

TEST_F(AppDelegateNotificationTest, RegistrationFailureIsOnlyLogged)
{
    foundation::LogCapture log;
    launch();
    // The error text reaches the log, and no alert is shown.
    delegate->didFailToRegisterForRemoteNotificationsWithError(application(), "no aps-environment");
    EXPECT_TRUE(log.contains("no aps-environment"));
    EXPECT_EQ(ui::AlertView::visible(), nullptr);
}

TEST_F(AppDelegateNotificationTest, AlertNoticeHasTheSecondButtonOnlyForATitle)
{
    const struct {
        std::optional<std::string> other;
        std::vector<std::string> buttons;
    } cases[] = {
        { std::nullopt, { "取消" } },
        { std::string(), { "取消" } },
        { std::string("好的"), { "取消", "好的" } },
    };
    launch();
    for (const auto& c : cases) {
        delegate->alertNotice("标题", "内容", "取消", c.other);
        auto alert = ui::AlertView::visible();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "标题");
        EXPECT_EQ(alert->message(), "内容");
        EXPECT_EQ(alert->buttonTitles(), c.buttons);
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        // Each alert is dismissed before the next case, so visible() returns the new one.
        alert->dismissWithClickedButtonIndex(0, false);
    }
}

struct ReceivedCase {
    const char* name;
    Json payload;
    bool alert;
    const char* message;
};

// Test names and gtest's output show the case's name, not its bytes.
void PrintTo(const ReceivedCase& c, std::ostream* os) { *os << c.name; }

class AppDelegateReceivedTest : public AppTest, public ::testing::WithParamInterface<ReceivedCase> {};

TEST_P(AppDelegateReceivedTest, BadgeAlertAndStoredPayload)
{
    const auto& c = GetParam();
    launch();
    // The badge starts at 2 and is expected to be 10 after any payload, with or without aps.
    application().setApplicationIconBadgeNumber(2);
    application().deliverRemoteNotification(c.payload);

    EXPECT_EQ(application().applicationIconBadgeNumber(), 10);
    auto alert = ui::AlertView::visible();
    // An alert appears only when aps holds an alert. Its message is the payload's top-level title,
    // or empty when there is none, and it is tagged 10.
    if (c.alert) {
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "推送消息");
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->buttonTitles(), (std::vector<std::string> { "关闭", "处理推送内容" }));
        EXPECT_EQ(alert->cancelButtonIndex(), 0);
        EXPECT_EQ(alert->tag(), 10);
    } else {
        EXPECT_EQ(alert, nullptr);
    }
    // Stored and on disk: a fresh reader of the file sees it.
    EXPECT_EQ(foundation::UserDefaults::standard().objectForKey("PushUserInfo"), c.payload);
    // A second UserDefaults reading the same file proves the payload was written to disk, not only
    // held in memory.
    foundation::UserDefaults fromDisk(foundation::UserDefaults::standard().file());
    EXPECT_EQ(fromDisk.objectForKey("PushUserInfo"), c.payload);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AppDelegateReceivedTest,
    ::testing::Values(
        ReceivedCase { "WithAlert",
                       { { "aps", { { "alert", "新消息" }, { "badge", 1 } } }, { "title", "明天停水" }, { "msgType", 2 },
                         { "url", "http://127.0.0.1/m" } },
                       true, "明天停水" },
        ReceivedCase { "AlertWithoutTitle", { { "aps", { { "alert", "x" } } } }, true, "" },
        ReceivedCase { "WithoutAlert", { { "aps", { { "badge", 3 } } }, { "title", "静默" } }, false, "" },
        ReceivedCase { "WithoutAps", { { "title", "t" }, { "msgType", "1" } }, false, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppDelegateNotificationTest, AReceivedPayloadIsNotLogged)
{
    launch();
    foundation::LogCapture log;
    application().deliverRemoteNotification({ { "aps", { { "alert", "新消息" } } }, { "title", "明天停水" },
                                              { "url", "http://127.0.0.1/private-page" } });
    // Only a fixed notice line is logged, never any part of the payload.
    EXPECT_TRUE(log.contains("remote notification received"));
    for (const char* fragment : { "明天停水", "private-page", "新消息" })
        EXPECT_FALSE(log.contains(fragment)) << fragment;
}

TEST_F(AppDelegateNotificationTest, PushAlertButtonsOnlyLog)
{
    launch();
    // This first delivery stores the payload, so the snapshot taken next already contains it and
    // the repeated deliveries store the same value.
    application().deliverRemoteNotification({ { "aps", { { "alert", "a" } } }, { "title", "t" } });
    const auto before = foundation::UserDefaults::standard().dictionaryRepresentation();
    for (const char* button : { "关闭", "处理推送内容" }) {
        foundation::LogCapture log;
        application().deliverRemoteNotification({ { "aps", { { "alert", "a" } } }, { "title", "t" } });
        auto alert = ui::AlertView::visible();
        ASSERT_NE(alert, nullptr);
        // Either button only writes a log line. It opens no URL and leaves the defaults exactly as
        // in the snapshot.
        alert->clickButtonAtIndex(alert->buttonIndexForTitle(button));
        EXPECT_FALSE(log.lines().empty());
        EXPECT_EQ(application().openedURLs().size(), 0u);
    }
    EXPECT_EQ(foundation::UserDefaults::standard().dictionaryRepresentation(), before);
}

struct LaunchCase {
    const char* name;
    int badge;
    Json options;
    bool alert;
    const char* message;
    int badgeAfter;
};

void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class AppDelegateLaunchNotificationTest : public AppTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(AppDelegateLaunchNotificationTest, FinishLaunchAlert)
{
    const auto& c = GetParam();
    // The badge is set before launch because the launch alert depends on it.
    application().setApplicationIconBadgeNumber(c.badge);
    launch(c.options);
    EXPECT_EQ(application().applicationIconBadgeNumber(), c.badgeAfter);
    auto alert = ui::AlertView::visible();
    // The table expects an alert only when launch options are present and the badge is non-zero.
    // In that case the badge drops by one, for example from 2 to 1 or from 1 to 0.
    if (!c.alert) {
        EXPECT_EQ(alert, nullptr);
        return;
    }
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->title(), "finish Loaunch");
    EXPECT_EQ(alert->message(), c.message);
    // The message is a dictionary-style description of the payload's aps, or "(null)" when the
    // options carry no payload.
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string> { "cancel" });
    // The alert stays above the launch cover.
    EXPECT_EQ(delegate->window->subviews().back(), alert);
}

// Launch options holding a remote-notification payload whose aps carries an alert and a badge.
const Json kLaunchPayload = { { "UIApplicationLaunchOptionsRemoteNotificationKey",
                                { { "aps", { { "alert", "hello" }, { "badge", 2 } } }, { "title", "t" } } } };

INSTANTIATE_TEST_SUITE_P(
    Table, AppDelegateLaunchNotificationTest,
    ::testing::Values(
        LaunchCase { "ByNotification", 2, kLaunchPayload, true, "{\n    alert = hello;\n    badge = 2;\n}", 1 },
        LaunchCase { "AlertTextNeedsQuotes", 1,
                     { { "UIApplicationLaunchOptionsRemoteNotificationKey",
                         { { "aps", { { "alert", "新 消息" } } } } } },
                     true, "{\n    alert = \"新 消息\";\n}", 0 },
        LaunchCase { "OptionsWithoutPayload", 1, { { "UIApplicationLaunchOptionsURLKey", "wxid://x" } }, true,
                     "(null)", 0 },
        LaunchCase { "NoBadge", 0, kLaunchPayload, false, "", 0 },
        LaunchCase { "NoOptions", 3, nullptr, false, "", 3 }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace coretest

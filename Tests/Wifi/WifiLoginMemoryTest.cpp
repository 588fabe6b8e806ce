// The remembered WiFi login, the form check, the usage beacons and the
// login's click event.

#include "Tests/Wifi/WifiTest.h"

#include "Class/Wifi/RememberedWifiLogin.h"

#include "Platform/Store/CredentialStore.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "RefServer/ActionRegistry.h"

namespace {

using WifiLoginMemoryTest = wifitest::WifiTest;

std::optional<std::string> storedPassword()
{
    return store::CredentialStore::shared().get(RememberedWifiLogin::kCredentialService, RememberedWifiLogin::kPasswordKey);
}

void storeLogin(const std::string& account, const std::string& password)
{
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(account, RememberedWifiLogin::kAccountKey);
    defaults.setInteger(1, RememberedWifiLogin::kIsRememberKey);
    store::CredentialStore::shared().set(RememberedWifiLogin::kCredentialService, RememberedWifiLogin::kPasswordKey, password);
}

TEST_F(WifiLoginMemoryTest, TheSwitchAndTheStoredValues)
{
    struct Case {
        std::optional<std::pair<std::string, std::string>> stored;
        bool switchOn;
        std::string typedAccount, typedPassword;
        std::optional<std::pair<std::string, std::string>> afterwards; // none: all removed
    };
    const std::vector<Case> cases = {
        { std::nullopt, true, "demo", "demo123", std::pair { std::string("demo"), std::string("demo123") } },
        { std::pair { std::string("demo"), std::string("old") }, true, "demo", "demo123",
          std::pair { std::string("demo"), std::string("demo123") } },
        { std::pair { std::string("other"), std::string("x") }, true, "demo", "demo123",
          std::pair { std::string("demo"), std::string("demo123") } },
        { std::pair { std::string("demo"), std::string("demo123") }, false, "demo", "demo123", std::nullopt },
    };
    for (const auto& c : cases) {
        const std::string label = c.typedAccount + " switch " + (c.switchOn ? "on" : "off");
        RememberedWifiLogin::forget();
        if (c.stored)
            storeLogin(c.stored->first, c.stored->second);
        // Off WiFi: the values are handled before the WiFi test.
        setWiFi(false);
        auto screen = openWifi();
        ui::AlertView::removeAll();
        EXPECT_EQ(screen->userName->text(), c.stored ? c.stored->first : "") << label;
        EXPECT_EQ(screen->password->text(), c.stored ? c.stored->second : "") << label;
        EXPECT_EQ(screen->rememberMe->isSelected(), c.stored.has_value()) << label;
        if (screen->rememberMe->isSelected() != c.switchOn)
            tap("记住密码");
        login(screen, c.typedAccount, c.typedPassword);
        EXPECT_EQ(visibleAlert(), "提示|WiFi未连接|确定") << label;
        ui::AlertView::removeAll();

        auto& defaults = foundation::UserDefaults::standard();
        if (c.afterwards) {
            EXPECT_EQ(defaults.stringForKey("WiFiAccount"), c.afterwards->first) << label;
            EXPECT_EQ(storedPassword(), c.afterwards->second) << label;
            EXPECT_EQ(defaults.integerForKey("WiFiIsRemember"), 1) << label;
        } else {
            EXPECT_FALSE(defaults.stringForKeyIfPresent("WiFiAccount")) << label;
            EXPECT_FALSE(storedPassword()) << label;
            EXPECT_FALSE(defaults.stringForKeyIfPresent("WiFiIsRemember")) << label;
        }
        EXPECT_FALSE(defaults.stringForKeyIfPresent("WiFiPwd")) << label << ": never in the user defaults";
        navigation()->popViewController(false);
        navigation()->finishPendingTransition();
    }
}

TEST_F(WifiLoginMemoryTest, APasswordLeftInTheUserDefaultsIsMovedOnce)
{
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject("demo", "WiFiAccount");
    defaults.setObject("legacy1", "WiFiPwd");
    defaults.setInteger(1, "WiFiIsRemember");
    auto screen = openWifi();
    EXPECT_EQ(screen->password->text(), "legacy1");
    EXPECT_FALSE(defaults.stringForKeyIfPresent("WiFiPwd"));
    EXPECT_EQ(storedPassword(), "legacy1");
}

TEST_F(WifiLoginMemoryTest, AnEmptyFieldProbesAgainWithoutAMessage)
{
    auto screen = openAtForm();
    for (const auto& [account, password] : { std::pair { "", "demo123" }, std::pair { "demo", "" } }) {
        login(screen, account, password);
        EXPECT_EQ(visibleAlert(), "");
        EXPECT_EQ(screen->hud()->labelText(), "请稍后...");
        EXPECT_TRUE(screen->hud()->isShowing());
        waitForReplies(3, 0);
        advanceToVerdict();
        EXPECT_FALSE(screen->contentView->isHidden()) << "a fresh evaluation of the opening kind: the form";
        EXPECT_TRUE(authServer().onlineAccounts().empty());
    }
    EXPECT_EQ(beacons(10), 0u);
}

TEST_F(WifiLoginMemoryTest, BeaconsAndTheClickEvent)
{
    signIn();
    auto screen = openAtForm();
    ASSERT_EQ(beacons(5), 1u);
    const auto opening = server().lastRequestTo(refserver::schoolActionPath("Gather/gatherData"));
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->field("student_id"), kStudentId);
    EXPECT_EQ(opening->field("type"), "5");
    EXPECT_FALSE(opening->field("sign").empty());
    EXPECT_EQ(opening->status, 200) << "the server accepts the sign over the student id";

    login(screen, kAccount, kPassword);
    EXPECT_EQ(beacons(10), 1u);
    const auto events = clickEvents("EVENTTYPE || '|' || RESULT || '|' || ClassNameID || '|' || EXT1_S");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "1010101");
    EXPECT_EQ(events[0].second, "1|0|WifiViewController1010101|demo");
}

TEST_F(WifiLoginMemoryTest, OffWiFiNoBeaconTenButTheClickEvent)
{
    signIn();
    setWiFi(false);
    auto screen = openWifi();
    ui::AlertView::removeAll();
    login(screen, kAccount, kPassword);
    EXPECT_EQ(visibleAlert(), "提示|WiFi未连接|确定");
    EXPECT_EQ(beacons(10), 0u);
    EXPECT_EQ(beacons(5), 1u);
    const auto events = clickEvents("ClassNameID");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].second, "WifiViewController1010101");
}

TEST_F(WifiLoginMemoryTest, SignedOutTheScreenSendsNoBeacon)
{
    auto screen = openAtForm();
    EXPECT_EQ(beacons(5), 0u);
}

} // namespace

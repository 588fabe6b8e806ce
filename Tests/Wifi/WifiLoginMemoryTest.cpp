// The remembered WiFi login, the form check, the usage beacons and the
// login's click event.

#include "Tests/Wifi/WifiKillPoints.h"
#include "Tests/Wifi/WifiTest.h"

#include "Class/Wifi/RememberedWifiLogin.h"

#include "Platform/Store/CredentialStore.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "RefServer/ActionRegistry.h"

namespace {

using WifiLoginMemoryTest = wifitest::WifiTest;
using wifitest::RememberedPair;
using wifitest::rememberedPair;

// The password under the store's entry that the user defaults name.
std::optional<std::string> storedPassword()
{
    // The entry name is itself stored in the user defaults under kPasswordEntryKey. When that key
    // is absent, the default entry kPasswordKey is read.
    const auto entry = foundation::UserDefaults::standard()
                           .stringForKeyIfPresent(RememberedWifiLogin::kPasswordEntryKey)
                           .value_or(RememberedWifiLogin::kPasswordKey);
    return store::CredentialStore::shared().get(RememberedWifiLogin::kCredentialService, entry);
}

// Every password the store holds for the WiFi login, under either entry.
std::vector<std::string> storedPasswords()
{
    // Checks the default entry first, then kOtherPasswordEntry, so the result holds zero, one or
    // two passwords in that order. Comparing it with a one-element vector proves that no second
    // copy remains.
    std::vector<std::string> found;
    for (const char* entry : { RememberedWifiLogin::kPasswordKey, RememberedWifiLogin::kOtherPasswordEntry })
        if (auto password = store::CredentialStore::shared().get(RememberedWifiLogin::kCredentialService, entry))
            found.push_back(*password);
    return found;
}

// Writes a login as remembered: the account and switch flag 1 go into the user defaults, and the
// password goes into the credential store under the default entry. kPasswordEntryKey is not set,
// so storedPassword falls back to that entry.
void storeLogin(const std::string& account, const std::string& password)
{
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject(account, RememberedWifiLogin::kAccountKey);
    defaults.setInteger(1, RememberedWifiLogin::kIsRememberKey);
    store::CredentialStore::shared().set(RememberedWifiLogin::kCredentialService, RememberedWifiLogin::kPasswordKey, password);
}

// Each case starts from an optional stored pair, sets the switch, logs in with WiFi off and checks
// what is stored afterwards. The third case stores another account's pair to show that the typed
// pair replaces it.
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
        // Clears the remembered login so a case never sees what the previous case stored.
        RememberedWifiLogin::forget();
        if (c.stored)
            storeLogin(c.stored->first, c.stored->second);
        // Off WiFi: the values are handled before the WiFi test.
        setWiFi(false);
        auto screen = openWifi();
        ui::AlertView::removeAll();
        // The screen pre-fills both fields from the stored pair and selects the switch only when a
        // pair was stored.
        EXPECT_EQ(screen->userName->text(), c.stored ? c.stored->first : "") << label;
        EXPECT_EQ(screen->password->text(), c.stored ? c.stored->second : "") << label;
        EXPECT_EQ(screen->rememberMe->isSelected(), c.stored.has_value()) << label;
        // Taps 记住密码 only when the switch differs, so it ends in the state the case asks for.
        if (screen->rememberMe->isSelected() != c.switchOn)
            tap("记住密码");
        login(screen, c.typedAccount, c.typedPassword);
        // The login fails on the missing WiFi, yet the values are already saved or removed, as the
        // checks below show.
        EXPECT_EQ(visibleAlert(), "提示|WiFi未连接|确定") << label;
        ui::AlertView::removeAll();

        auto& defaults = foundation::UserDefaults::standard();
        if (c.afterwards) {
            EXPECT_EQ(defaults.stringForKey("WiFiAccount"), c.afterwards->first) << label;
            EXPECT_EQ(storedPassword(), c.afterwards->second) << label;
            // In case two the old password "old" sat under the default entry, and in case three
            // "x" did. Either way only demo123 remains.
            EXPECT_EQ(storedPasswords(), std::vector { c.afterwards->second }) << label << ": the old one is gone";
            EXPECT_EQ(defaults.integerForKey("WiFiIsRemember"), 1) << label;
        } else {
            // With the switch off every key is gone, including the name of the password entry.
            EXPECT_FALSE(defaults.stringForKeyIfPresent("WiFiAccount")) << label;
            EXPECT_TRUE(storedPasswords().empty()) << label;
            EXPECT_FALSE(defaults.stringForKeyIfPresent("WiFiIsRemember")) << label;
            EXPECT_FALSE(defaults.stringForKeyIfPresent(RememberedWifiLogin::kPasswordEntryKey)) << label;
        }
        // This holds in every case: the password is kept only in the credential store.
        EXPECT_FALSE(defaults.stringForKeyIfPresent("WiFiPwd")) << label << ": never in the user defaults";
        // The screen is popped so the next case opens a new one that reads the stored values
        // again.
        navigation()->popViewController(false);
        navigation()->finishPendingTransition();
    }
}

// Records the file state at every kill point of one login, then restarts from each one. The
// remembered pair must be either the pair from before the login or the one the finished login
// leaves.
TEST_F(WifiLoginMemoryTest, EveryKillWhileALoginIsRememberedOrForgottenLeavesTheOldPairOrTheNewOne)
{
    const RememberedPair before { kAccount, kPassword, true };
    const struct {
        const char* what;
        bool switchOn;
        const char* typedAccount;
        const char* typedPassword;
        RememberedPair after;
    } cases[] = {
        { "another login remembered", true, "demo2", "demo123x", { "demo2", "demo123x", true } },
        { "a changed password remembered", true, kAccount, "demo123x", { kAccount, "demo123x", true } },
        { "the login forgotten", false, kAccount, kPassword, { "", "", false } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RememberedWifiLogin::forget();
        storeLogin(kAccount, kPassword);
        setWiFi(false);
        auto screen = openWifi();
        ui::AlertView::removeAll();
        ASSERT_EQ(rememberedPair(), before);
        if (screen->rememberMe->isSelected() != c.switchOn)
            tap("记住密码");

        std::vector<wifitest::WifiFiles> killPoints;
        {
            // Watching lasts only for this block: the kill points are the states recorded while
            // login runs, read before the watcher goes out of scope.
            wifitest::WifiKillPoints watching;
            login(screen, c.typedAccount, c.typedPassword);
            killPoints = watching.states();
        }
        ASSERT_EQ(rememberedPair(), c.after);
        // The finished files are restored after the loop, so the screen is closed on the completed
        // login.
        const auto finished = wifitest::readWifiFiles();

        // Without a kill point, the loop below would pass without testing anything.
        ASSERT_FALSE(killPoints.empty());
        int mixed = 0;
        for (size_t i = 0; i < killPoints.size(); ++i) {
            wifitest::startFrom(killPoints[i]);
            // Before anything reads the login: what the start left.
            const auto passwords = wifitest::storedWifiPasswords();
            const auto pair = rememberedPair();
            // A pair that matches neither side is counted and reported with its 1-based kill point
            // number.
            if (pair != before && pair != c.after) {
                ++mixed;
                ADD_FAILURE() << "kill point " << i + 1 << " leaves " << pair;
            }
            // The store must hold exactly the password of the pair that survived. That means none
            // for an empty password, as in the forgotten case, and otherwise that one password
            // alone.
            const auto named = pair.password.empty() ? std::vector<std::string> {} : std::vector { pair.password };
            EXPECT_EQ(passwords, named) << "kill point " << i + 1 << ": the start keeps only the password of " << pair;
        }
        // Sums up the mixed kill points in the form "2 of 9".
        EXPECT_EQ(mixed, 0) << "kill points leaving a mixed pair: " << mixed << " of " << killPoints.size();

        // Returns to the finished files so the screen is popped from the completed login, not from
        // the last kill point.
        wifitest::startFrom(finished);
        ui::AlertView::removeAll();
        navigation()->popViewController(false);
        navigation()->finishPendingTransition();
    }
}

// An old password under "WiFiPwd" in the user defaults is shown on opening, removed from the
// defaults and found in the credential store.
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

// Covers an empty account and then an empty password. The tap shows no alert, only the 请稍后... HUD
// and a new probe round. After that round's verdict the form is back and no account is online at
// the authentication server.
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
    // Neither attempt sends a type-10 beacon.
    EXPECT_EQ(beacons(10), 0u);
}

// When signed in, opening sends one type-5 beacon, and a login sends one type-10 beacon and writes
// one click event.
TEST_F(WifiLoginMemoryTest, BeaconsAndTheClickEvent)
{
    signIn();
    auto screen = openAtForm();
    ASSERT_EQ(beacons(5), 1u);
    // The type-5 request carries the student id and a non-empty sign, which the reference server
    // accepts with status 200.
    const auto opening = server().lastRequestTo(refserver::schoolActionPath("Gather/gatherData"));
    ASSERT_TRUE(opening);
    EXPECT_EQ(opening->field("student_id"), kStudentId);
    EXPECT_EQ(opening->field("type"), "5");
    EXPECT_FALSE(opening->field("sign").empty());
    EXPECT_EQ(opening->status, 200) << "the server accepts the sign over the student id";

    login(screen, kAccount, kPassword);
    EXPECT_EQ(beacons(10), 1u);
    // The columns argument is an SQL expression joining four columns with '|', so one string
    // checks them all. Its last part is the typed account.
    const auto events = clickEvents("EVENTTYPE || '|' || RESULT || '|' || ClassNameID || '|' || EXT1_S");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].first, "1010101");
    EXPECT_EQ(events[0].second, "1|0|WifiViewController1010101|demo");
}

// With WiFi off the login ends at the alert and sends no type-10 beacon. The opening's type-5
// beacon and the click event still happen.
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

// Without signIn, opening the screen sends no type-5 beacon.
TEST_F(WifiLoginMemoryTest, SignedOutTheScreenSendsNoBeacon)
{
    auto screen = openAtForm();
    EXPECT_EQ(beacons(5), 0u);
}

} // namespace

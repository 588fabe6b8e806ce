// A dial on real probes from the form to the panel, the connectivity check
// every 5 seconds, the logout, and what a kill during a dial leaves.

#include "Tests/WiFiDialerLibrary/LogoutCredentials.h"
#include "Tests/Wifi/WifiKillPoints.h"
#include "Tests/Wifi/WifiTest.h"

#include "WiFiDialerLibrary/OpenInterface.h"
#include "WiFiDialerLibrary/ProbeVerdict.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/UI/Controllers/AlertView.h"

namespace {

using WifiDialTest = wifitest::WifiTest;
using dialer::ProbeCounters;

TEST_F(WifiDialTest, DialsFromTheFormAndTheGatewayThenAnswers)
{
    auto screen = openAtForm();
    EXPECT_FALSE(screen->contentView->isHidden());
    EXPECT_EQ(ProbeCounters::shared().outsideReplies, 0) << "the gateway answers nobody before the dial";

    dialFromForm(screen);
    EXPECT_EQ(authServer().onlineAccounts(), std::vector<std::string> { kAccount });
    EXPECT_TRUE(screen->contentView->isHidden());
    ASSERT_TRUE(screen->panel());
    EXPECT_FALSE(screen->panel()->isHidden());
    EXPECT_EQ(screen->messageLabel()->text(), WifiViewController::kOnlineText);
    EXPECT_FALSE(screen->queryButton()->isHidden());
    EXPECT_TRUE(screen->isChecking());

    // The check restarts the probes; online, the outside sites answer through the gateway.
    loop().advance(WifiViewController::kCheckInterval);
    waitForReplies(3, 5);
    EXPECT_EQ(screen->facade()->getPingResult(), 3);

    tap("断开链接");
    EXPECT_TRUE(authServer().onlineAccounts().empty());
    EXPECT_EQ(logoutRequests(), 1u);
    EXPECT_FALSE(screen->isChecking());
    EXPECT_FALSE(screen->panel()->superview());
    EXPECT_TRUE(screen->queryButton()->isHidden());
    EXPECT_FALSE(screen->contentView->isHidden());
    EXPECT_FALSE(screen->hud()->isShowing());
    EXPECT_FALSE(screen->wifiPicture()->isAnimating());
    EXPECT_EQ(visibleAlert(), "");
}

TEST_F(WifiDialTest, LogoutWithinFiveSecondsOfTheDialIsSent)
{
    auto screen = openAtForm();
    dialFromForm(screen);
    // The counters are still those from before the dial: the verdict says 4.
    ASSERT_EQ(screen->facade()->getPingResult(), 4);
    tap("断开链接");
    EXPECT_EQ(logoutRequests(), 1u);
    EXPECT_TRUE(authServer().onlineAccounts().empty());
}

TEST_F(WifiDialTest, LogoutWithoutAnOwnDialFollowsTheVerdict)
{
    auto screen = openOnline();
    ASSERT_FALSE(screen->panel()->isHidden());

    setReplies(3, 0);
    tap("断开链接");
    EXPECT_EQ(logoutRequests(), 0u) << "verdict 4 without an own dial sends nothing";
    EXPECT_FALSE(screen->contentView->isHidden());
}

TEST_F(WifiDialTest, ARefusedDialShowsTheReasonAndKeepsTheForm)
{
    auto screen = openAtForm();
    login(screen, kAccount, "wrong");
    waitForReplies(3, 0);
    advanceToVerdict();
    EXPECT_EQ(visibleAlert(), "提示|用户名或密码错误|确定");
    EXPECT_FALSE(ui::AlertView::visible()->delegate()) << "no reset";
    EXPECT_FALSE(screen->contentView->isHidden());
    EXPECT_FALSE(screen->isChecking());
    EXPECT_TRUE(authServer().onlineAccounts().empty());
}

TEST_F(WifiDialTest, TheCheckRunsWhileTheUserDrags)
{
    auto screen = openAtForm();
    dialFromForm(screen);
    setWiFi(false);
    loop().setTracking(true);
    loop().advance(WifiViewController::kCheckInterval);
    loop().setTracking(false);
    EXPECT_EQ(visibleAlert(), "提示|WiFi未连接|确定");
}

TEST_F(WifiDialTest, LostWiFiAlertsOnceInTheScreensLife)
{
    auto screen = openAtForm();
    dialFromForm(screen);
    setWiFi(false);
    loop().advance(WifiViewController::kCheckInterval);
    EXPECT_EQ(visibleAlert(), "提示|WiFi未连接|确定");
    EXPECT_TRUE(screen->isChecking()) << "until the alert's reset";
    loop().advance(WifiViewController::kCheckInterval);
    EXPECT_EQ(ui::AlertView::shownAlerts().size(), 1u);
    tapAlert("确定");
    EXPECT_FALSE(screen->isChecking());
    EXPECT_FALSE(screen->contentView->isHidden());

    // Logged out on the server side, then a second dial and a second loss.
    setWiFi(true);
    ASSERT_FALSE(screen->facade()->disconnect());
    dialFromForm(screen);
    ASSERT_TRUE(screen->isChecking());
    setWiFi(false);
    loop().advance(WifiViewController::kCheckInterval);
    EXPECT_EQ(visibleAlert(), "") << "only the first loss alerts";
    EXPECT_TRUE(screen->isChecking());
    EXPECT_FALSE(screen->panel()->isHidden());
}

TEST_F(WifiDialTest, APoppedScreenLeavesNoTimer)
{
    auto screen = openAtForm();
    dialFromForm(screen);
    std::weak_ptr<WifiViewController> weak = screen;
    navigation()->popViewController(false);
    navigation()->finishPendingTransition();
    screen.reset();
    // The page visit's upload, a minute after loading, holds the screen until then.
    loop().advance(61);
    testsupport::settle();
    EXPECT_TRUE(weak.expired());
    setWiFi(false);
    loop().advance(WifiViewController::kCheckInterval * 2);
    EXPECT_EQ(visibleAlert(), "") << "no check is left to notice";
}

TEST_F(WifiDialTest, AScreenLeftAfterItsFirstMinuteGoesAtOnceAndAlertsNothingOverOthers)
{
    auto screen = openAtForm();
    // The page visit's upload holds the screen for the minute after it loaded.
    loop().advance(61);
    testsupport::settle();
    dialFromForm(screen);
    testsupport::settle();
    ASSERT_TRUE(screen->isChecking());
    ASSERT_EQ(clickEvents("ClassNameID").size(), 1u) << "the login's click event is recorded";

    std::weak_ptr<WifiViewController> weak = screen;
    screen.reset();
    ASSERT_TRUE(tapPicture("BACK"));
    navigation()->finishPendingTransition();
    EXPECT_TRUE(weak.expired()) << "the click event's upload does not hold the screen";

    setWiFi(false);
    loop().advance(WifiViewController::kCheckInterval * 2);
    EXPECT_EQ(visibleAlert(), "") << "no check is left to alert over the home page";
    // The event still goes up a minute after the tap.
    loop().advance(60);
    const auto uploadedLogin = [&] {
        for (const auto& params : server().gathered()) {
            const auto& rows = foundation::member(params, "datas");
            if (foundation::textOf(params, "table") == "g_event" && rows.is_array() && !rows.empty()
                && foundation::textOf(rows[0], "RESOURCE_ID") == WifiViewController::kLoginClickCode)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(testsupport::runUntil(uploadedLogin));
}

// A dial writes two pairs, each a file and a password: the remembered login
// (the switch is on) and the last dial's record. A kill at any replacement of
// a file leaves each pair old or new; the start after it keeps no password
// that nothing names, and the logout sends the record's account with that
// dial's password.
TEST_F(WifiDialTest, EveryKillDuringADialLeavesEachRecordWithItsOwnPassword)
{
    const struct {
        const char* what;
        bool dialledBefore; // as demo / demo123, remembered, then logged out
        const char* account;
        const char* password;
    } cases[] = {
        { "the first dial", false, kAccount, kPassword },
        { "another account", true, "other", "other456" },
        { "the same account with a new password", true, kAccount, "demo456" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has a data folder of its own.
        const auto conf = foundation::Paths::documentPath(dialer::RadiusDialConf::kFileName);
        auto screen = openAtForm();
        ASSERT_FALSE(screen->rememberMe->isSelected());
        tap("记住密码");
        if (c.dialledBefore) {
            dialFromForm(screen);
            tap("断开链接");
            ASSERT_TRUE(authServer().onlineAccounts().empty());
        }
        const auto before = wifitest::readWifiFiles();
        const wifitest::RememberedPair rememberedBefore = c.dialledBefore
            ? wifitest::RememberedPair { kAccount, kPassword, true }
            : wifitest::RememberedPair { "", "", false };
        const wifitest::RememberedPair rememberedAfter { c.account, c.password, true };

        authServer().addAccount(c.account, c.password);
        std::vector<wifitest::WifiFiles> killPoints;
        {
            wifitest::WifiKillPoints watching;
            login(screen, c.account, c.password);
            waitForReplies(3, 0);
            advanceToVerdict();
            killPoints = watching.states();
        }
        ASSERT_EQ(authServer().onlineAccounts(), std::vector<std::string> { c.account });
        const auto after = wifitest::readWifiFiles();
        ASSERT_NE(after.at(conf), before.at(conf));

        ASSERT_FALSE(killPoints.empty());
        for (size_t i = 0; i < killPoints.size(); ++i) {
            SCOPED_TRACE("kill point " + std::to_string(i + 1) + " of " + std::to_string(killPoints.size()));
            wifitest::startFrom(killPoints[i]);
            // Before anything reads a record: what the start left.
            const auto passwords = wifitest::storedWifiPasswords();

            const auto& record = killPoints[i].at(conf);
            ASSERT_TRUE(record == before.at(conf) || record == after.at(conf)) << "the record is replaced whole";
            const bool newDial = record == after.at(conf);
            const std::optional<std::pair<std::string, std::string>> dial = newDial
                ? std::pair { std::string(c.account), std::string(c.password) }
                : c.dialledBefore ? std::optional(std::pair { std::string(kAccount), std::string(kPassword) })
                                  : std::nullopt;
            const auto remembered = wifitest::rememberedPair();
            EXPECT_TRUE(remembered == rememberedBefore || remembered == rememberedAfter) << remembered;

            std::vector<std::string> named;
            if (dial)
                named.push_back(dial->second);
            if (!remembered.password.empty())
                named.push_back(remembered.password);
            std::sort(named.begin(), named.end());
            EXPECT_EQ(passwords, named) << "the start keeps the passwords that the records name, and only those";

            // The logout that "断开链接" sends, from the files alone: the
            // panel that offers it depends on probes, not on the files.
            const auto logoutsBefore = logoutRequests();
            OpenInterface().disconnect();
            EXPECT_EQ(logoutRequests(), logoutsBefore + (dial ? 1 : 0));
            if (dial)
                EXPECT_EQ(dialertest::lastLogoutCredentials(authServer()), dial);
        }

        wifitest::startFrom(after);
        navigation()->popViewController(false);
        navigation()->finishPendingTransition();
        screen.reset();
        TearDown();
        SetUp();
    }
}

} // namespace

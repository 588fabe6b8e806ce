// A dial on real probes from the form to the panel, the connectivity check
// every 5 seconds, and the logout.

#include "Tests/Wifi/WifiTest.h"

#include "WiFiDialerLibrary/ProbeVerdict.h"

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

} // namespace

// What each probe verdict makes the login screen do, after opening and after
// "登录", and the screen off WiFi.

#include "Tests/Wifi/WifiTest.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/UI/Controllers/AlertView.h"

#include <cstdio>

#include <optional>

namespace {

using WifiVerdictTest = wifitest::WifiTest;

// One row of a verdict table: the two counts given to setReplies, the dial record to write first
// (none when empty), and the string outcomeOf must return.
struct VerdictCase {
    int inside;
    int outside;
    std::optional<std::string> recordAddress; // radiusdial.conf's "ipaddress", or none
    std::string outcome;
};

// "alert <message>", "panel", "form" or "dialled".
std::string outcomeOf(const WifiViewController& screen)
{
    // Checked first, so any visible alert decides the outcome even while the panel or the form is
    // also showing.
    if (auto alert = ui::AlertView::visible())
        return "alert " + alert->message();
    const auto& panel = screen.panel();
    // The panel counts only while it is attached, shown and the form is hidden; a detached or
    // hidden panel falls through to the form check.
    if (panel && panel->superview() && !panel->isHidden() && screen.contentView->isHidden())
        return "panel";
    if (!screen.contentView->isHidden())
        return "form";
    // Neither the panel nor the form is showing.
    return "nothing";
}

// A resetting alert's "确定" brings the form back with nothing of the panel.
void expectResetByAlert(WifiVerdictTest& test, const std::shared_ptr<WifiViewController>& screen, const std::string& label)
{
    // An ASSERT here returns from this helper only, so the calling loop goes on to its next case.
    auto alert = ui::AlertView::visible();
    ASSERT_TRUE(alert) << label;
    EXPECT_TRUE(alert->delegate()) << label << ": the alert resets the screen";
    (void)test;
    // Index 0 is the alert's only tapped button; everything checked below must hold after that
    // tap.
    alert->clickButtonAtIndex(0);
    EXPECT_FALSE(screen->contentView->isHidden()) << label;
    EXPECT_TRUE(!screen->panel() || !screen->panel()->superview()) << label;
    EXPECT_TRUE(screen->queryButton()->isHidden()) << label;
    EXPECT_FALSE(screen->isChecking()) << label;
    EXPECT_FALSE(screen->wifiPicture()->isAnimating()) << label;
}

TEST_F(WifiVerdictTest, AfterOpening)
{
    const std::vector<VerdictCase> cases = {
        { 3, 5, std::string("10.0.0.7"), "alert WiFi已连接到其他网络" },
        { 0, 0, std::nullopt, "alert WiFi已连接,未拨号" },
        { 3, 5, std::string("127.0.0.1"), "panel" },
        { 3, 0, std::nullopt, "form" },
        { 0, 5, std::string("127.0.0.1"), "alert 网络连接异常" },
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.inside) + "/" + std::to_string(c.outside);
        // Each case starts without a record so the previous case's record cannot change this
        // verdict; a failed remove, when there is no file, is ignored.
        std::remove(foundation::Paths::documentPath("radiusdial.conf").c_str());
        if (c.recordAddress)
            writeDialRecord(*c.recordAddress);
        auto screen = openWifi();
        EXPECT_EQ(screen->hud()->labelText(), "请稍后...");
        EXPECT_TRUE(screen->hud()->isShowing());
        // The replies are set only once the screen is waiting for them, then the clock moves on to
        // the verdict.
        waitForReplies(3, 0);
        setReplies(c.inside, c.outside);
        advanceToVerdict();
        advancePastAnimations();
        EXPECT_FALSE(screen->hud()->isShowing()) << label;
        EXPECT_EQ(outcomeOf(*screen), c.outcome) << label;
        // Checked for every row, the panel row included.
        EXPECT_FALSE(screen->isChecking()) << label << ": a panel found online runs no check";
        // rfind at position 0 is a prefix test: true for every "alert ..." outcome.
        if (c.outcome.rfind("alert", 0) == 0)
            expectResetByAlert(*this, screen, label);
        if (c.outcome == "panel") {
            EXPECT_FALSE(screen->queryButton()->isHidden());
            EXPECT_TRUE(screen->wifiPicture()->isAnimating());
        }
        // Clears alerts so none is left for the next case, where outcomeOf would read it first.
        ui::AlertView::removeAll();
    }
}

TEST_F(WifiVerdictTest, AfterLogin)
{
    const std::vector<VerdictCase> cases = {
        { 3, 5, std::string("10.0.0.7"), "alert 已经通过其他wifi连接上互联网" },
        { 0, 0, std::nullopt, "alert WiFi已连接,未拨号" },
        { 3, 5, std::string("127.0.0.1"), "panel" },
        { 3, 0, std::nullopt, "dialled" },
        { 0, 5, std::nullopt, "alert 连接超时,请连接Korvelwifi后重试" },
    };
    for (const auto& c : cases) {
        const std::string label = std::to_string(c.inside) + "/" + std::to_string(c.outside);
        std::remove(foundation::Paths::documentPath("radiusdial.conf").c_str());
        // The record is written only after the form shows, so opening the screen sees no record
        // and only the login's evaluation does.
        auto screen = openAtForm();
        ASSERT_EQ(outcomeOf(*screen), "form");
        if (c.recordAddress)
            writeDialRecord(*c.recordAddress);
        login(screen, kAccount, kPassword);
        waitForReplies(3, 0);
        setReplies(c.inside, c.outside);
        // Counted before the verdict so a case that does not dial can prove that no account went
        // online.
        const auto dialsBefore = authServer().onlineAccounts().size();
        advanceToVerdict();
        advancePastAnimations();
        if (c.outcome == "dialled") {
            EXPECT_EQ(outcomeOf(*screen), "panel") << label;
            EXPECT_EQ(authServer().onlineAccounts(), std::vector<std::string> { kAccount });
            EXPECT_TRUE(screen->isChecking());
            // Logs the account out so the next row's online-account check starts from an empty
            // list.
            tap("断开链接");
            EXPECT_TRUE(authServer().onlineAccounts().empty()) << "logged out again for the next case";
        } else {
            EXPECT_EQ(outcomeOf(*screen), c.outcome) << label;
            EXPECT_EQ(authServer().onlineAccounts().size(), dialsBefore) << label;
            EXPECT_FALSE(screen->isChecking()) << label;
        }
        if (c.outcome.rfind("alert", 0) == 0)
            expectResetByAlert(*this, screen, label);
        ui::AlertView::removeAll();
        // Each case pops its screen so the next openAtForm builds a fresh one.
        navigation()->popViewController(false);
        navigation()->finishPendingTransition();
    }
}

TEST_F(WifiVerdictTest, OffWiFiTheAlertDoesNotReset)
{
    setWiFi(false);
    auto screen = openWifi();
    EXPECT_EQ(visibleAlert(), "提示|WiFi未连接|确定");
    // No delegate means that tapping this alert does not reset the screen, unlike the alerts
    // tested in expectResetByAlert.
    EXPECT_FALSE(ui::AlertView::visible()->delegate());
    EXPECT_FALSE(screen->hud()->isShowing());
    EXPECT_FALSE(screen->facade()->insidepinger);
}

TEST_F(WifiVerdictTest, TheEvaluationRunsAfterTheUserLeft)
{
    auto screen = openAtForm();
    login(screen, kAccount, kPassword);
    // Watches the screen's lifetime without keeping it alive.
    std::weak_ptr<WifiViewController> weak = screen;
    navigation()->popViewController(false);
    navigation()->finishPendingTransition();
    // From here the test holds no strong reference, so only the pending work can keep the screen
    // alive.
    screen.reset();
    waitForReplies(3, 0);
    EXPECT_FALSE(weak.expired()) << "the pending evaluation keeps the screen";
    advanceToVerdict();
    EXPECT_EQ(authServer().onlineAccounts(), std::vector<std::string> { kAccount }) << "it still dials";
    advancePastAnimations();
    // The page visit's upload, a minute after loading, holds the screen until then.
    loop().advance(61);
    // Lets the work that is now due run, so the screen can be released before expiry is checked.
    testsupport::settle();
    EXPECT_TRUE(weak.expired()) << "and then goes, with its check";
}

} // namespace

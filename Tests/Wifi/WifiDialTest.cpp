// A dial on real probes from the form to the panel, the connectivity check
// every 5 seconds, the logout, and what a kill during a dial leaves.

#include "Tests/WiFiDialerLibrary/LogoutCredentials.h"
#include "Tests/Wifi/WifiKillPoints.h"
#include "Tests/Wifi/WifiTest.h"

#include "WiFiDialerLibrary/OpenInterface.h"
#include "WiFiDialerLibrary/ProbeVerdict.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/UI/Controllers/AlertView.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <ostream>

namespace {

class WifiDialTest : public wifitest::WifiTest {
protected:
    void restartFrom(std::shared_ptr<WifiViewController>& screen, const wifitest::WifiFiles& files);
};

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

// A start after a kill that left these files; the killed app's screen, and
// its checks, go first.
void WifiDialTest::restartFrom(std::shared_ptr<WifiViewController>& screen, const wifitest::WifiFiles& files)
{
    ui::AlertView::removeAll();
    std::weak_ptr<WifiViewController> weak = screen;
    navigation()->popViewController(false);
    navigation()->finishPendingTransition();
    screen.reset();
    // The page visit's upload, a minute after loading, holds the screen until then.
    loop().advance(61);
    testsupport::settle();
    ASSERT_TRUE(weak.expired());
    wifitest::startFrom(files);
}

// A dial that a kill interrupts: each is a test of its own, as it dials
// once for every kill.
struct KilledDial {
    const char* name;
    bool dialledBefore; // as demo / demo123, remembered, then logged out
    const char* account;
    const char* password;
};

void PrintTo(const KilledDial& dial, std::ostream* out)
{
    *out << dial.name;
}

class WifiDialKillTest : public WifiDialTest, public ::testing::WithParamInterface<KilledDial> {};

// A dial writes two pairs, each a file and a password: the remembered login
// (the switch is on) and the last dial's record. A kill can come at any
// moment. Between two replacements the files stay as the first left them
// while the authentication server goes on, so each kill here leaves the
// files of one replacement (or those from before the dial) and the server as
// it stood at the next replacement, the latest such a kill can come: a kill
// right after the server accepted finds what the files hold by then. The
// start after it keeps each pair old or new and no password that nothing
// names, and the logout sends the record's account with that dial's
// password. When the server had accepted the dial, the start's screen shows
// the online panel, and its "断开链接" logs that dial out.
TEST_P(WifiDialKillTest, EveryKillDuringADialLeavesEachRecordWithItsOwnPassword)
{
    const auto& c = GetParam();
    // Each kill has a data folder and a server of its own.
    for (int after = -1;; ++after) {
        SCOPED_TRACE(after < 0 ? std::string("a kill before the first replacement")
                               : "a kill after replacement " + std::to_string(after + 1));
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
        bool accepted = false;
        wifitest::WifiKillBetween kill(after, [&] {
            const auto online = authServer().onlineAccounts();
            accepted = std::find(online.begin(), online.end(), c.account) != online.end();
            // A killed app sends nothing more, so the server accepts nothing more.
            authServer().setDefaultAction(authserver::Action::Kind::Reject);
        });
        login(screen, c.account, c.password);
        waitForReplies(3, 0);
        advanceToVerdict();
        kill.end();
        ASSERT_TRUE(kill.reached());
        const bool lastKill = kill.last();
        if (lastKill) {
            ASSERT_TRUE(accepted) << "the dial went through";
        }
        const auto challenge = authServer().lastChallenge();
        ASSERT_TRUE(challenge);
        authServer().setDefaultAction(authserver::Action());

        ASSERT_NO_FATAL_FAILURE(restartFrom(screen, kill.files()));
        // Before anything reads a record: what the start left.
        const auto passwords = wifitest::storedWifiPasswords();

        const auto& record = kill.files().at(conf);
        const bool newDial = record != before.at(conf);
        const foundation::PlistValue::Dict dialled { { "username", std::string(c.account) },
                                                     { "ipaddress", "127.0.0.1" },
                                                     { "randkey", dialer::RadiusDialConf::randkeyText(*challenge) },
                                                     { "radiusaddr", "127.0.0.1" } };
        if (newDial) {
            EXPECT_EQ(record, foundation::PropertyList::serialize(foundation::PlistValue(dialled)))
                << "the record is replaced whole";
        }
        if (accepted) {
            EXPECT_TRUE(newDial) << "a dial the server accepted has its record";
        }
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

        const auto logoutsBefore = logoutRequests();
        const auto printedBefore = authServerEvents().size();
        screen = openWifi();
        waitForReplies(3, accepted ? 5 : 0);
        advanceToVerdict();
        advancePastAnimations();
        if (accepted) {
            ASSERT_TRUE(screen->panel() && screen->panel()->superview() && !screen->panel()->isHidden())
                << "online by the dial before the kill: " << visibleAlert();
            tap("断开链接");
            const auto printed = authServerEvents();
            EXPECT_EQ(std::vector(printed.begin() + static_cast<std::ptrdiff_t>(printedBefore), printed.end()),
                      std::vector { "logout " + std::string(c.account) });
            EXPECT_TRUE(authServer().onlineAccounts().empty());
            EXPECT_EQ(visibleAlert(), "");
        } else {
            EXPECT_TRUE(authServer().onlineAccounts().empty());
            EXPECT_FALSE(screen->contentView->isHidden()) << "not online: the form, to dial again";
            EXPECT_EQ(visibleAlert(), "");
            // The logout that "断开链接" sends, from the files alone: the
            // panel that offers it depends on probes, not on the files.
            OpenInterface().disconnect();
        }
        EXPECT_EQ(logoutRequests(), logoutsBefore + (dial ? 1 : 0));
        if (dial) {
            EXPECT_EQ(dialertest::lastLogoutCredentials(authServer()), dial);
        }

        navigation()->popViewController(false);
        navigation()->finishPendingTransition();
        screen.reset();
        TearDown();
        SetUp();
        if (lastKill)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Dials, WifiDialKillTest,
                         ::testing::Values(KilledDial { "TheFirstDial", false, "demo", "demo123" },
                                           KilledDial { "ADialAfterALogout", true, "demo", "demo123" },
                                           KilledDial { "AnotherAccount", true, "other", "other456" },
                                           KilledDial { "TheSameAccountWithANewPassword", true, "demo", "demo456" }),
                         [](const auto& info) { return std::string(info.param.name); });

// A record that cannot be kept (a folder in the file's place) stops the dial
// before its second phase: the error shows, and the server has accepted
// nothing that would need a logout.
TEST_F(WifiDialTest, ADialWhoseRecordCannotBeKeptIsNotSent)
{
    auto screen = openAtForm();
    const auto conf = foundation::Paths::documentPath(dialer::RadiusDialConf::kFileName);
    std::filesystem::create_directories(conf / "in-the-way");
    login(screen, kAccount, kPassword);
    waitForReplies(3, 0);
    advanceToVerdict();
    advancePastAnimations();
    EXPECT_EQ(visibleAlert(), "提示|error|确定");
    EXPECT_FALSE(screen->contentView->isHidden());
    EXPECT_FALSE(screen->isChecking());

    std::vector<int> phases;
    for (const auto& record : authServer().records())
        if (record.request && record.request->code == 1)
            phases.push_back(record.request->identifier);
    EXPECT_EQ(phases, std::vector { 1 }) << "the first phase only";
    EXPECT_TRUE(authServer().onlineAccounts().empty());
    EXPECT_TRUE(authServerEvents().empty());
    EXPECT_TRUE(wifitest::storedWifiPasswords().empty()) << "no password without its record";
    std::filesystem::remove_all(conf);
}

} // namespace

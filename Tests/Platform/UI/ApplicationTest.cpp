/*
 * Checks the shared application's lifecycle calls, notifications, URL checks, push-token
 * registration and badge number against a recording delegate. SetUp gives the shared Application a
 * new Delegate for each test, and ControllerTest's TearDown resets the shared application
 * afterwards. Most checks compare the delegate's recorded calls or the application's own records
 * with an expected order.
 */
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Paths.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

using namespace uitest;
using ::testing::ElementsAre;

namespace {

// Records each lifecycle and URL call by name in calls, in the order they arrive, and keeps push
// tokens apart in tokens.
class Delegate : public ui::ApplicationDelegate {
public:
    bool didFinishLaunchingWithOptions(ui::Application&, const foundation::Json&) override
    {
        calls.push_back("launch");
        return true;
    }
    void applicationWillResignActive(ui::Application&) override { calls.push_back("willResign"); }
    void applicationDidBecomeActive(ui::Application&) override { calls.push_back("didBecome"); }
    void applicationDidEnterBackground(ui::Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(ui::Application&) override { calls.push_back("foreground"); }
    void didRegisterForRemoteNotificationsWithDeviceToken(ui::Application&, const std::string& token) override
    {
        tokens.push_back(token);
    }
    bool handleOpenURL(ui::Application&, const std::string& url) override
    {
        calls.push_back("handle " + url);
        return true;
    }
    std::vector<std::string> calls;
    std::vector<std::string> tokens;
};

class ApplicationTest : public ControllerTest {
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        app().setDelegate(delegate);
    }
    ui::Application& app() { return ui::Application::shared(); }
    // A new delegate for each test, so calls and tokens start empty.
    std::shared_ptr<Delegate> delegate = std::make_shared<Delegate>();
};

TEST_F(ApplicationTest, LaunchAndActivationCallTheDelegateAndPostNotifications)
{
    std::vector<std::string> posted;
    // Observers for the resign-active and become-active notifications record their names in the
    // order they are posted.
    auto t1 = foundation::NotificationCenter::defaultCenter().addObserver(
        "UIApplicationWillResignActiveNotification", nullptr, [&](auto& n) { posted.push_back(n.name); });
    auto t2 = foundation::NotificationCenter::defaultCenter().addObserver(
        "UIApplicationDidBecomeActiveNotification", nullptr, [&](auto& n) { posted.push_back(n.name); });
    // Launching produces "launch" then "didBecome"; entering the background resigns first;
    // becoming active again passes through "foreground". Only the two active-state changes post
    // notifications, so there are three names against six calls.
    app().launch();
    app().enterBackground();
    app().becomeActive();
    EXPECT_THAT(delegate->calls, ElementsAre("launch", "didBecome", "willResign", "background", "foreground", "didBecome"));
    EXPECT_THAT(posted, ElementsAre("UIApplicationDidBecomeActiveNotification", "UIApplicationWillResignActiveNotification",
                                    "UIApplicationDidBecomeActiveNotification"));
}

TEST_F(ApplicationTest, OnlyCheckedUrlsAreOpenedAndEachOpenedOneIsRecorded)
{
    struct Case {
        std::string url;
        bool opens;
    };
    // Each URL is both checked and opened, and the two answers must agree. Accepted cases include
    // web, store-style and telephone schemes; refused ones include other schemes, empty or
    // malformed targets, and text with no scheme at all.
    const Case cases[] = {
        { "http://127.0.0.1/page", true },
        { "https://example.org/a?b=c", true },
        { "itms-apps://itunes.apple.com/app/id12345?mt=8&uo=4", true },
        { "telprompt://13800138000", true },
        { "telprompt:+8613800138000", true },
        { "tel:10086", true },
        { "telprompt://138-0013", false },
        { "telprompt://", false },
        { "tel:1;rm -rf", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "sms:10086", false },
        { "http://", false },
        { "http://a b", false },
        { "no scheme", false },
        { "", false },
    };
    // Collects only the URLs that open, in order, to match the application's record of opened
    // URLs.
    std::vector<std::string> expected;
    for (const auto& k : cases) {
        EXPECT_EQ(app().canOpenURL(k.url), k.opens) << k.url;
        EXPECT_EQ(app().openURL(k.url), k.opens) << k.url;
        if (k.opens)
            expected.push_back(k.url);
    }
    EXPECT_EQ(app().openedURLs(), expected);
}

TEST_F(ApplicationTest, RegistrationHandsAStableTokenOnTheNextTurn)
{
    // The token does not arrive during the call; runUntil turns the loop until the delegate has
    // one.
    app().registerForRemoteNotifications();
    EXPECT_TRUE(delegate->tokens.empty());
    testsupport::runUntil([&] { return !delegate->tokens.empty(); });
    ASSERT_EQ(delegate->tokens.size(), 1u);
    // The token depends on the data directory: the same directory gives the same 32 bytes, and
    // another directory gives different ones.
    EXPECT_EQ(delegate->tokens[0].size(), 32u);
    EXPECT_EQ(delegate->tokens[0], ui::Application::deviceTokenForDataDir(foundation::Paths::dataDir().string()));
    EXPECT_NE(delegate->tokens[0], ui::Application::deviceTokenForDataDir("/elsewhere"));
    const std::string text = ui::dataDescription(delegate->tokens[0]);
    // 32 bytes print as 64 hex digits in groups of 8, so 8 groups need 7 spaces, plus two
    // brackets: 2 + 64 + 7 = 73. Index 9 is the first space, after '<' and 8 digits.
    EXPECT_EQ(text.size(), 2u + 64u + 7u) << "8 groups of 8 hex digits";
    EXPECT_EQ(text.front(), '<');
    EXPECT_EQ(text[9], ' ');
}

TEST_F(ApplicationTest, BadgeAndOpenedUrlsGoToTheDelegate)
{
    app().setApplicationIconBadgeNumber(10);
    EXPECT_EQ(app().applicationIconBadgeNumber(), 10);
    // A negative badge number is stored as 0.
    app().setApplicationIconBadgeNumber(-1);
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    // An incoming URL goes to the delegate's handleOpenURL, which logs it and returns true; it is
    // the only logged call because this test made no lifecycle calls.
    EXPECT_TRUE(app().deliverOpenURL("wx123://oauth"));
    EXPECT_THAT(delegate->calls, ElementsAre("handle wx123://oauth"));
}

} // namespace

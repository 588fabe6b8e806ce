// The partner pages, the music page and the news page against the reference
// server: their addresses, signatures the server accepts, beacons and the
// load indicator.

#include "Tests/Home/ScreenOnServerTest.h"

#include "Class/Home/Partners/BaXinWeiViewController.h"
#include "Class/Home/Partners/MINITingViewController.h"
#include "Class/Home/Partners/MiniMusicViewController.h"
#include "Class/Home/Partners/NSString+HMAC_SHA1.h"
#include "Class/Home/Partners/SoakCircleController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"

namespace {

using refserver::ScriptedAnswer;

// Fixed device id handed to the music page through setUuidSource, so its sign, token and address
// can be compared as exact strings; TearDown clears that source again.
constexpr const char* kDeviceId = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

class PartnerPagesTest : public hometest::ScreenOnServerTest {
protected:
    // Runs the base SetUp first, since the server's partner base is only known after it. It then
    // points the partner, discount and news page settings at paths on that base, so screens opened
    // with no url of their own load from the reference server.
    void SetUp() override
    {
        ScreenOnServerTest::SetUp();
        const auto partner = server().partnerBaseUrl();
        foundation::Settings::set(PartnerWebController::kPartnerPageSetting, partner + "/t/minit");
        foundation::Settings::set(PartnerWebController::kDiscountPageSetting, partner + "/t/youhui");
        foundation::Settings::set(PartnerWebController::kNewsPageSetting, partner + "/news/");
        foundation::Settings::set(PartnerWebController::kMusicHostSetting, partner.substr(std::string("http://").size()));
    }

    void TearDown() override
    {
        // Clears the injected device id source so that later tests get a new id on each visit
        // again.
        MiniMusicViewController::setUuidSource(nullptr);
        ScreenOnServerTest::TearDown();
    }

    // Pushes the screen and waits for its page.
    template<class Screen>
    std::shared_ptr<Screen> open(std::shared_ptr<Screen> screen)
    {
        push(screen);
        // Blocks until the web view stops loading, whether the load succeeded or failed; the same
        // screen is handed back so a test can open and keep it in one line.
        testsupport::runUntil([&] { return !screen->webView()->isLoading(); });
        return screen;
    }

    // The status the server gave the newest GET of the page's path.
    int statusOfPage(const std::string& address)
    {
        // Settles first so that the page's request is in the server's log before the search.
        settle();
        const auto afterHost = address.find('/', std::string("http://").size());
        const auto path = address.substr(afterHost + 1, address.find('?') - afterHost - 1);
        // Walks the log from newest back, so after a reappearance the latest load's status counts,
        // not the first one.
        const auto all = server().requests();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if (it->path == path && it->method == "GET")
                return it->status;
        // 0 means no GET of that path was logged at all.
        return 0;
    }

    // Shows another screen over top and comes back, so top appears again.
    void reappear()
    {
        // Pushing a plain screen and popping it, each transition finished, makes the screen under
        // test disappear and appear again, which is what makes it redo its per-appearance work
        // such as signing.
        navigation->pushViewController(std::make_shared<ui::ViewController>(), false);
        navigation->finishPendingTransition();
        navigation->popViewController(false);
        navigation->finishPendingTransition();
        settle();
    }

    static std::string signedSuffix(const std::string& address, const std::string& base)
    {
        // rfind from position 0 can only match at the start, so this is a starts-with test. On a
        // match the part after base is returned; otherwise the whole address comes back in angle
        // brackets, which never starts with "mobile=", so the following assertion fails and prints
        // it.
        return address.rfind(base, 0) == 0 ? address.substr(base.size()) : "<" + address + ">";
    }
};

TEST_F(PartnerPagesTest, PartnerPageAddressesCarryTheIdentityAndASignTheServerAccepts)
{
    signIn();
    const auto apiRoot = server().apiRoot();
    const auto partner = server().partnerBaseUrl();
    // A url without "?" gets "?&" appended and one with a query gets "&", as the bases show; the
    // empty url falls back to the partner page setting made in SetUp.
    const struct {
        const char* name;
        std::string url;
        std::string base; // the address before "mobile="
    } cases[] = {
        { "mini hall", apiRoot + "apps/minit/", apiRoot + "apps/minit/?&" },
        { "freshmen", apiRoot + "apps/yxs/", apiRoot + "apps/yxs/?&" },
        { "snack shop", partner + "/", partner + "/?&" },
        { "with a query", apiRoot + "apps/minit/?x=1", apiRoot + "apps/minit/?x=1&" },
        { "no url", "", partner + "/t/minit?&" },
    };
    for (const auto& c : cases) {
        auto page = std::make_shared<MINITingViewController>();
        page->url = c.url;
        open(page);
        const auto address = page->webView()->url();
        const auto rest = signedSuffix(address, c.base);
        const std::string prefix = "mobile=13800138000&studentid=1024&timestamp=";
        ASSERT_EQ(rest.rfind(prefix, 0), 0u) << c.name << ": " << address;
        // The timestamp is whatever lies between the prefix and the next "&", so the test needs no
        // clock value: rest "mobile=...&timestamp=42&sign=ab" gives "42".
        const auto timestamp = rest.substr(prefix.size(), rest.find('&', prefix.size()) - prefix.size());
        // The sign must be the MD5 of mobile, student id, timestamp and PARTNER_KEY joined with
        // nothing between, e.g. "13800138000" + "1024" + "42" + key; comparing the whole rest also
        // proves nothing follows the sign.
        EXPECT_EQ(rest, prefix + timestamp + "&sign="
                          + HelpUtil::md5String(std::string(kMobile) + kStudentId + timestamp + foundation::Settings::get("PARTNER_KEY")))
            << c.name;
        // Only the case with its own query skips the server status and page text checks; its
        // address and title are still checked.
        if (c.url != apiRoot + "apps/minit/?x=1") {
            EXPECT_EQ(statusOfPage(address), 200) << c.name;
            EXPECT_NE(page->webView()->html().find("已登录: 13800138000 (1024)"), std::string::npos) << c.name;
        }
        // With no txtTitle set, every url gets the same fixed title.
        EXPECT_EQ(page->titleLabel()->text(), "迷你厅") << c.name;
        // Back to the root before the next case, so each case pushes onto the same stack.
        navigation->popToRootViewController(false);
        navigation->finishPendingTransition();
    }
}

TEST_F(PartnerPagesTest, EachAppearanceSignsAgainWithANewTimestamp)
{
    signIn();
    auto page = std::make_shared<MINITingViewController>();
    page->url = server().apiRoot() + "apps/yxs/";
    page->txtTitle = "迎新生";
    open(page);
    EXPECT_EQ(page->titleLabel()->text(), "迎新生");
    const auto first = page->webView()->url();
    // Moves the clock two seconds so the second signing gets another timestamp and so another
    // address.
    advance(2);
    reappear();
    const auto second = page->webView()->url();
    ASSERT_NE(first, second);
    // Everything before "&timestamp=", the page path and the identity, must match across
    // appearances; only timestamp and sign change.
    const auto cut = [](const std::string& address) { return address.substr(0, address.find("&timestamp=")); };
    EXPECT_EQ(cut(first), cut(second));
    EXPECT_EQ(statusOfPage(second), 200);
}

TEST_F(PartnerPagesTest, AWrongSignIsRefused)
{
    // Nobody is signed in here; the address itself carries the identity, timestamp 1 and sign 0.
    const auto address = server().apiRoot() + "apps/minit/?&mobile=13800138000&studentid=1024&timestamp=1&sign=0";
    auto page = std::make_shared<SoakCircleController>();
    page->url = address;
    open(page);
    // statusOfPage matches on the path alone, "apps/minit/", and the server answers the mismatched
    // sign with 403.
    EXPECT_EQ(statusOfPage(address), 403);
}

TEST_F(PartnerPagesTest, BeaconsGoOutOnlyForASignedInStudent)
{
    const struct {
        bool signedIn;
        size_t beacons;
    } cases[] = { { false, 0 }, { true, 1 } };
    for (const auto& c : cases) {
        // Removing "id" signs the student out at the start of each case, so the signed-out case
        // sees no stored id.
        defaults().removeObjectForKey("id");
        if (c.signedIn)
            signIn();
        // Clearing the request log makes each case count only the beacons of its own four screens.
        server().clearRequests();
        open(std::make_shared<MINITingViewController>());
        open(std::make_shared<MiniMusicViewController>());
        open(std::make_shared<SoakCircleController>());
        open(std::make_shared<BaXinWeiViewController>());
        settle();
        // Types 15, 12 and 14 each arrive once when signed in and never when signed out; type 11
        // stays at zero because opening the news screen sends no beacon.
        EXPECT_EQ(beacons(15), c.beacons);
        EXPECT_EQ(beacons(12), c.beacons);
        EXPECT_EQ(beacons(14), c.beacons);
        EXPECT_EQ(beacons(11), 0u);
        navigation->popToRootViewController(false);
        navigation->finishPendingTransition();
    }
}

TEST_F(PartnerPagesTest, DiscountsAndNewsOpenTheirFixedPagesForEveryone)
{
    // Opened with no url, the discounts and news screens load the discount and news page settings
    // from SetUp, with nobody signed in.
    auto discounts = open(std::make_shared<SoakCircleController>());
    EXPECT_EQ(discounts->webView()->url(), server().partnerBaseUrl() + "/t/youhui");
    EXPECT_EQ(discounts->titleLabel()->text(), "抢优惠");
    EXPECT_EQ(statusOfPage(discounts->webView()->url()), 200);
    auto news = open(std::make_shared<BaXinWeiViewController>());
    EXPECT_EQ(news->webView()->url(), server().partnerBaseUrl() + "/news/");
    EXPECT_EQ(news->titleLabel()->text(), "扒新闻");

    // The news page's beacon, which nothing sends yet, logs its reply.
    signIn();
    foundation::LogCapture log;
    // Called by hand, and only after signIn, so the beacon carries a signed-in student.
    news->getherData();
    settle();
    EXPECT_EQ(beacons(11), 1u);
    EXPECT_TRUE(log.contains("-----???"));
}

TEST_F(PartnerPagesTest, TheIndicatorSpinsWhileAPageLoadsAndStopsOnFailureToo)
{
    signIn();
    // The server holds its answer for the page path until released, so the screen can be looked at
    // mid-load.
    const auto held = server().scriptHeld("apps/minit/", ScriptedAnswer::text("<html>ok</html>", "text/html"));
    auto page = std::make_shared<MINITingViewController>();
    page->url = server().apiRoot() + "apps/minit/";
    navigation->pushViewController(page, false);
    navigation->finishPendingTransition();
    // Everything else has landed; the page waits at the server.
    ASSERT_TRUE(settleBesideHeld());
    // The indicator exists once a load has started; it must spin and sit at the web view's centre,
    // e.g. bounds of 320 by 480 put it at (160, 240).
    ASSERT_TRUE(page->indicator());
    EXPECT_TRUE(page->indicator()->isAnimating());
    const auto bounds = page->webView()->bounds();
    EXPECT_EQ(page->indicator()->center(), (ui::Point { bounds.width() / 2, bounds.height() / 2 }));
    // Releasing lets the held page arrive, the load ends, and the spinner must stop.
    server().releaseAnswers(held);
    ASSERT_TRUE(testsupport::runUntil([&] { return !page->webView()->isLoading(); }));
    EXPECT_FALSE(page->indicator()->isAnimating());

    // The next load of the page gets a 500; reappearing starts that load, and the spinner must
    // stop after the failed load as well.
    server().script("apps/minit/", ScriptedAnswer::withStatus(500));
    reappear();
    ASSERT_TRUE(testsupport::runUntil([&] { return !page->webView()->isLoading(); }));
    EXPECT_FALSE(page->indicator()->isAnimating());
    // The web view is the screen's whole view, not a subview of it.
    EXPECT_EQ(page->view(), page->webView());
}

TEST_F(PartnerPagesTest, MusicPageSignsTheMobileAndThisVisitsDeviceId)
{
    signIn();
    // With this source the device id is fixed, so sign, result and token become exact strings.
    MiniMusicViewController::setUuidSource([] { return std::string(kDeviceId); });
    foundation::LogCapture log;
    auto music = open(std::make_shared<MiniMusicViewController>());
    const std::string message = std::string(kMobile) + "&" + kDeviceId;
    // sign() is the HMAC message, mobile then "&" then device id; result() is the device id alone.
    EXPECT_EQ(music->sign(), message);
    EXPECT_EQ(music->result(), kDeviceId);
    // Base64 "+yJ2BGZ7IHuwp6ScfbeyZwNFNw0=" of the demo key, every "+", "/" and "=" escaped.
    EXPECT_EQ(HmacSha1WithSecret(message, foundation::Settings::get("MUSIC_KEY")), "+yJ2BGZ7IHuwp6ScfbeyZwNFNw0=");
    // The token in the address is that Base64 HMAC URL-escaped: "+" becomes %2B and "=" becomes
    // %3D.
    EXPECT_EQ(music->encodedString(), "%2ByA4LRD8RTrhm6JhnqusWvQCIc0%3D");
    const auto address = music->webView()->url();
    EXPECT_EQ(address, "http://" + foundation::Settings::get("MUSIC_HOST")
                           + "/service/wap/token/music/index?mobile1=13800138000&device1=" + kDeviceId
                           + "&ZDToken=%2ByA4LRD8RTrhm6JhnqusWvQCIc0%3D");
    EXPECT_EQ(music->titleLabel()->text(), "汇音乐");
    EXPECT_EQ(statusOfPage(address), 200);
    // Neither the token nor the key text may reach the log while the page opens.
    EXPECT_FALSE(log.contains("yA4LRD8RTrhm6JhnqusWvQCIc0"));
    EXPECT_FALSE(log.contains("vm2015musicToken"));

    // The same address when it comes into view again.
    reappear();
    // Reappearing reuses the id and token from the first appearance, so the address stays the
    // same.
    EXPECT_EQ(music->webView()->url(), address);
}

TEST_F(PartnerPagesTest, EachMusicVisitMakesANewDeviceIdAndToken)
{
    signIn();
    auto first = open(std::make_shared<MiniMusicViewController>());
    navigation->popToRootViewController(false);
    navigation->finishPendingTransition();
    auto second = open(std::make_shared<MiniMusicViewController>());
    // 36 characters, the same length as the text form of kDeviceId.
    EXPECT_EQ(first->result().size(), 36u);
    EXPECT_NE(first->result(), second->result());
    EXPECT_NE(first->encodedString(), second->encodedString());
    for (const auto& music : { first, second }) {
        const auto& token = music->encodedString();
        ASSERT_GE(token.size(), 3u);
        // SHA-1 gives 20 bytes; Base64 turns them into 28 characters ending in one "=" pad (20 = 6
        // × 3 + 2), so every escaped token ends in "%3D".
        EXPECT_EQ(token.substr(token.size() - 3), "%3D");
    }
    EXPECT_EQ(statusOfPage(second->webView()->url()), 200);
}

TEST_F(PartnerPagesTest, MusicPageWithoutAMobileSendsAnEmptyOne)
{
    // Only the student id is stored, no mobile, so the mobile part of sign and address is empty.
    defaults().setObject(kStudentId, "id");
    MiniMusicViewController::setUuidSource([] { return std::string(kDeviceId); });
    auto music = open(std::make_shared<MiniMusicViewController>());
    EXPECT_EQ(music->sign(), std::string("&") + kDeviceId);
    EXPECT_NE(music->webView()->url().find("?mobile1=&device1=" + std::string(kDeviceId) + "&ZDToken="), std::string::npos);
    // The server refuses the empty mobile with 403.
    EXPECT_EQ(statusOfPage(music->webView()->url()), 403);
}

} // namespace

/*
 * Drives the home screen's four requests (notices, banner, school logo and newest version) against
 * scripted answers and checks what each reply does on screen. checkVersion clears alerts, scripts
 * the version path and calls getUpdateInfo, and updateAlert then picks out the update alert alone.
 * This lets a table of replies run case after case on one home. Download taps reach the shared
 * Application, whose opened addresses are counted or reset between cases. Banner tests record what
 * HomeDestinations is asked to open and the clicks the home logs.
 */
#include "Tests/Home/HomeTest.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Settings.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using foundation::Json;
using hometest::HomeTest;
using refserver::ScriptedAnswer;

class HomeRequestsTest : public HomeTest {
protected:
    // The alert up after the version reply, if it is the update alert.
    static std::shared_ptr<ui::AlertView> updateAlert()
    {
        // Any other visible alert counts as none, so each case is judged only by the update alert.
        auto alert = ui::AlertView::visible();
        return alert && alert->title() == "升级提示" ? alert : nullptr;
    }

    void checkVersion(const ScriptedAnswer& answer)
    {
        // Alerts left by the previous case are removed first; otherwise a case that shows none
        // would still find one.
        ui::AlertView::removeAll();
        server().script(hometest::kUpdatePath, answer);
        home->getUpdateInfo();
        settle();
    }
};

TEST_F(HomeRequestsTest, LoadAsksForNoticesBannerAndVersionButNotTheLogo)
{
    startHome();
    const auto notices = server().lastRequestTo(hometest::kNoticesPath);
    ASSERT_TRUE(notices);
    // While signed out, the notices and the banner are asked for school "0".
    EXPECT_EQ(notices->field("school_id"), "0");
    EXPECT_EQ(notices->status, 200); // the server checked the signature
    const auto banner = server().lastRequestTo(hometest::kBannerPath);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->field("school_id"), "0");
    EXPECT_EQ(banner->status, 200);
    // At load the logo is not asked for, and the placeholder picture schoolNum shows.
    EXPECT_EQ(requestCount(hometest::kLogoPath), 0u);
    EXPECT_EQ(home->logo->image()->name(), "schoolNum");

    const auto version = server().lastRequestTo(hometest::kUpdatePath);
    ASSERT_TRUE(version);
    EXPECT_EQ(version->field("platType"), "1");
    const auto timestamp = version->field("timestamp");
    // The signature is recomputed here as the MD5 of the platform type "1", the request's own
    // timestamp and the SIGNING_KEY setting, joined in that order.
    EXPECT_EQ(version->field("sign"), HelpUtil::md5String("1" + timestamp + foundation::Settings::get("SIGNING_KEY")));
}

TEST_F(HomeRequestsTest, VersionTable)
{
    startHome();
    // 20150707 equals the app's version, so that case shows nothing and 20150708 shows the alert,
    // whether it comes as a number or as text. Text that is not a number, null, a missing key, an
    // empty list, a bare object or a non-object element all show nothing. A reply without a url
    // still brings up the alert.
    const struct {
        const char* name;
        Json reply;
        bool alert;
    } cases[] = {
        { "equal", Json::array({ { { "newest_version", 20150707 }, { "url", "https://x.example/a" }, { "msg", "m" } } }), false },
        { "greater", Json::array({ { { "newest_version", 20150708 }, { "url", "https://x.example/a" }, { "msg", "新版本" } } }), true },
        { "greater as text", Json::array({ { { "newest_version", "20150708" }, { "url", "https://x.example/a" } } }), true },
        { "junk text", Json::array({ { { "newest_version", "abc" }, { "url", "https://x.example/a" } } }), false },
        { "null", Json::array({ { { "newest_version", nullptr } } }), false },
        { "missing key", Json::array({ { { "url", "https://x.example/a" } } }), false },
        { "missing url", Json::array({ { { "newest_version", 20160101 } } }), true },
        { "empty list", Json::array(), false },
        { "object", Json { { "newest_version", 20160101 } }, false },
        { "element not an object", Json::array({ 5 }), false },
    };
    for (const auto& c : cases) {
        checkVersion(ScriptedAnswer::json(c.reply));
        const auto alert = updateAlert();
        EXPECT_EQ(alert != nullptr, c.alert) << c.name;
        if (!alert)
            continue;
        // The cancel slot holds "下载" and the first other button holds "取消".
        EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "下载") << c.name;
        EXPECT_EQ(alert->buttonTitleAtIndex(alert->firstOtherButtonIndex()), "取消") << c.name;
        // "下载" opens the reply's address; with none it opens nothing.
        alert->clickButtonAtIndex(alert->cancelButtonIndex());
        // Only the missing url case opens nothing; every other alerting case opens one address.
        EXPECT_EQ(ui::Application::shared().openedURLs().size(), std::string(c.name) == "missing url" ? 0u : 1u) << c.name;
        // Opened addresses are cleared so the next case counts from zero.
        ui::Application::shared().reset();
    }
}

TEST_F(HomeRequestsTest, DownloadOpensOnlyWebAndAppStoreAddresses)
{
    startHome();
    const struct {
        std::string url;
        bool opened;
    } cases[] = {
        { "https://example.com/velmora.ipa", true },
        { "http://example.com/", true },
        { "itms-apps://itunes.apple.com/app/id1000000001", true },
        { "javascript:alert(1)", false },
        { "file:///etc/passwd", false },
        { "tel:10086", false },
        { "http://", false },
        { "", false },
    };
    for (const auto& c : cases) {
        checkVersion(ScriptedAnswer::json(Json::array({ { { "newest_version", "20991231" }, { "url", c.url }, { "msg", "m" } } })));
        auto alert = updateAlert();
        ASSERT_TRUE(alert) << c.url;
        // Opened addresses are not reset in this loop, so each case counts from what was there
        // before its tap.
        const auto before = ui::Application::shared().openedURLs().size();
        alert->clickButtonAtIndex(alert->cancelButtonIndex());
        const auto& opened = ui::Application::shared().openedURLs();
        EXPECT_EQ(opened.size(), before + (c.opened ? 1 : 0)) << c.url;
        if (c.opened) {
            EXPECT_EQ(opened.back(), c.url);
        }
    }
    // "取消" only closes.
    checkVersion(ScriptedAnswer::json(Json::array({ { { "newest_version", "20991231" }, { "url", "https://a.example/" } } })));
    const auto before = ui::Application::shared().openedURLs().size();
    updateAlert()->clickButtonAtIndex(updateAlert()->firstOtherButtonIndex());
    EXPECT_EQ(ui::Application::shared().openedURLs().size(), before);
}

TEST_F(HomeRequestsTest, NoReplyObjectShowsTheTimeoutAlertAndFailuresNothing)
{
    startHome();
    // Each failed answer is tried on all four requests, twelve runs in all. Only an empty body
    // brings up the 提示 alert with the timeout message; a 500 status or a body that is not JSON
    // shows nothing.
    const struct {
        const char* name;
        ScriptedAnswer answer;
        bool alert;
    } cases[] = {
        { "empty body", ScriptedAnswer::empty(), true },
        { "server error", ScriptedAnswer::withStatus(500, "oops"), false },
        { "not json", ScriptedAnswer::text("<html>"), false },
    };
    for (const auto& c : cases) {
        for (const auto& path : { hometest::kNoticesPath, hometest::kBannerPath, hometest::kLogoPath, hometest::kUpdatePath }) {
            // Alerts are cleared before each run so each run is judged on its own.
            ui::AlertView::removeAll();
            server().script(path, c.answer);
            if (path == hometest::kNoticesPath)
                home->getDataList();
            else if (path == hometest::kBannerPath)
                home->getBannerImage();
            else if (path == hometest::kLogoPath)
                home->getschoolLogo();
            else
                home->getUpdateInfo();
            settle();
            auto alert = ui::AlertView::visible();
            EXPECT_EQ(alert != nullptr, c.alert) << c.name << " " << path;
            if (alert) {
                EXPECT_EQ(alert->title(), "提示");
                EXPECT_EQ(alert->message(), testsupport::kServerTimeoutMessage);
            }
        }
    }
}

TEST_F(HomeRequestsTest, LogoOfTheSchoolOrTheBundlePicture)
{
    // Signed in at school 1 before the home starts; loginSuccess then makes the home ask for that
    // school's logo.
    signIn("1");
    startHome();
    foundation::NotificationCenter::defaultCenter().postNotification("loginSuccess");
    settle();
    const auto request = server().lastRequestTo(hometest::kLogoPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("school_id"), "1");

    // With no school stored, the logo is asked for school "-1", and an empty list keeps the
    // placeholder.
    foundation::UserDefaults::standard().removeObjectForKey("school_id");
    server().script(hometest::kLogoPath, ScriptedAnswer::json(Json::array()));
    home->getschoolLogo();
    settle();
    EXPECT_EQ(server().lastRequestTo(hometest::kLogoPath)->field("school_id"), "-1");
    EXPECT_EQ(home->logo->image()->name(), "schoolNum");
}

TEST_F(HomeRequestsTest, BannerTapOpensItsPageAndRecordsTheClick)
{
    std::vector<WebPageRequest> opened;
    HomeDestinations::setWebPageFactory([&](const WebPageRequest& page) {
        opened.push_back(page);
        return std::make_shared<ui::ViewController>();
    });
    startHome();
    // One id comes as text and one as a number. Both are read, and the second reaches the page as
    // shujuID 12.
    server().script(hometest::kBannerPath,
                    ScriptedAnswer::json(Json::array({ { { "id", "7" }, { "pic", "http://127.0.0.1:1/a.png" }, { "url", "http://u/7" } },
                                                       { { "id", 12 }, { "pic", "http://127.0.0.1:1/b.png" }, { "url", "http://u/12" } } })));
    home->getBannerImage();
    settle();
    ASSERT_EQ(home->bannerList().size(), 2u);
    EXPECT_EQ(home->cycleScrollView()->imageArray().size(), 2u);
    // The first entry of _bannerImagesName is the same list as bannerList.
    EXPECT_EQ(home->_bannerImagesName[0], home->bannerList());

    // The update offer is closed so its alert cannot take the tap.
    closeUpdateOffer();
    // The second banner turns to the middle after one turn; the finger taps it there.
    advance(CycleScrollView::kTurnInterval);
    ASSERT_EQ(home->cycleScrollView()->curPage(), 1);
    ASSERT_TRUE(tapView(*home->cycleScrollView()));
    navigation->finishPendingTransition();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].name, "活动内容");
    EXPECT_EQ(opened[0].url, "http://u/12");
    EXPECT_EQ(opened[0].PicUrl, "http://127.0.0.1:1/b.png");
    EXPECT_EQ(opened[0].shujuID, 12);
    EXPECT_EQ(opened[0].gatherId, 1);
    EXPECT_NE(navigation->topViewController(), home);
    ASSERT_EQ(clickEvents().size(), 1u);
    // As with notices, the first field ends with the banner's id, 12, after the leading digits
    // that the screen name also carries.
    EXPECT_EQ(clickEvents()[0], std::make_pair(std::string("11101012"), std::string("HomeViewController111010")));
}

TEST_F(HomeRequestsTest, AnEmptyBannerListShowsTwoBundlePagesThatOpenNothing)
{
    std::vector<WebPageRequest> opened;
    HomeDestinations::setWebPageFactory([&](const WebPageRequest& page) {
        opened.push_back(page);
        return std::make_shared<ui::ViewController>();
    });
    startHome();
    // An empty list and an object with an error both leave no banners.
    for (const auto& reply : { Json::array(), Json { { "error", 0 } } }) {
        server().script(hometest::kBannerPath, ScriptedAnswer::json(reply));
        home->getBannerImage();
        settle();
        EXPECT_TRUE(home->bannerList().empty());
        const auto& pages = home->cycleScrollView()->imageArray();
        ASSERT_EQ(pages.size(), 2u);
        // In their place come two pages of the bundled picture banner3.jpg.
        EXPECT_EQ(pages[0].pic, "banner3.jpg");
        closeUpdateOffer();
        for (const auto& page : home->cycleScrollView()->scrollView()->subviews()) {
            auto* picture = dynamic_cast<ui::ImageView*>(page.get());
            ASSERT_TRUE(picture && picture->image());
            EXPECT_EQ(picture->image()->name(), "banner3.jpg");
            EXPECT_FALSE(picture->image()->isMissing()) << "the bundle holds it";
        }
        // Each page is tapped in turn, page 0 and then page 1 one turn later; neither tap opens a
        // page or records a click.
        for (int page = 0; page < 2; ++page) {
            ASSERT_EQ(home->cycleScrollView()->curPage(), page);
            ASSERT_TRUE(tapView(*home->cycleScrollView()));
            advance(CycleScrollView::kTurnInterval);
        }
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(clickEvents().empty());
}

} // namespace

/*
 * Tests KXHtmlViewController pushed on a navigation controller: its title label, its back item, a
 * share button shown only for gatherId 1, loading of a given or default URL, and an activity
 * indicator that stops on both success and failure. The fixture scripts a page that has a title
 * and a desc_content div, stores a student id and a mobile number, and resets the shared
 * SharingClient in both SetUp and TearDown so sheets and shared contents do not carry over between
 * tests. share() drives the button and the sheet as a finger would. reports() gathers the partner
 * requests to index.php. A successful share must send exactly one GET report, signed over mobile,
 * student id, timestamp and partner key.
 */
#include "Tests/Core/LoginPopupHarness.h"
#include "Tests/Core/SharePlatforms.h"
#include "Tests/Support/HangGuard.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/Accounts/LoginViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using coretest::PopupHarness;

// The page's title and its desc_content text are what a share sends as title and content; the
// success test expects "迎新季" plus a suffix and "新生报到指南" plus the product link.
constexpr const char* kPage = "<html><head><title>迎新季</title></head>"
                              "<body><div id=\"desc_content\">新生报到指南</div></body></html>";

class HtmlViewTest : public PopupHarness {
protected:
    void SetUp() override
    {
        PopupHarness::SetUp();
        // Resetting before the platforms are connected clears sheets and contents left by an
        // earlier test, so sharedContents counts start at zero in every test.
        services::SharingClient::shared().reset();
        coretest::connectSharePlatforms();
        server().script("apps/demo/page.html", refserver::ScriptedAnswer::text(kPage, "text/html").always());
        // The report's studentid, mobile and sign are checked against these two values; some tests
        // remove them to exercise the signed-out path and the missing-mobile path.
        defaults().setObject("1024", "id");
        defaults().setObject("13800138000", "mobile");
    }
    void TearDown() override
    {
        services::SharingClient::shared().reset();
        PopupHarness::TearDown();
    }

    std::shared_ptr<KXHtmlViewController> open(int gatherId, std::optional<std::string> url)
    {
        auto screen = std::make_shared<KXHtmlViewController>();
        screen->name = "详情";
        screen->url = std::move(url);
        screen->gatherId = gatherId;
        // This picture URL becomes the shared image checked in the success test.
        screen->PicUrl = "http://127.0.0.1/pic.png";
        navigation->pushViewController(screen, true);
        // Advancing one second lets the animated push finish before callers inspect the screen.
        advance(1);
        return screen;
    }

    std::string pageUrl() { return server().apiRoot() + "apps/demo/page.html"; }

    std::shared_ptr<KXHtmlViewController> openLoadedPage()
    {
        auto screen = open(1, pageUrl());
        // Sharing reads the title and description from the page, so callers wait until loading
        // ends before they share.
        EXPECT_TRUE(until([&] { return !screen->webView()->isLoading(); }));
        return screen;
    }

    // The share button, then on the sheet it opens the first platform (which
    // succeeds, or refuses with the error given) or "取消", as a finger does.
    void share(KXHtmlViewController& screen, services::ShareResult result,
               std::optional<services::ShareError> error = std::nullopt)
    {
        ASSERT_TRUE(screen.shareButton());
        ASSERT_TRUE(tapPicture(KXHtmlViewController::kShareIcon));
        advance(0);
        ASSERT_TRUE(services::SharingClient::shared().visibleShareSheet());
        // The failure is armed before the tap, so the pick it makes fails; without a given error,
        // the client's default failure is used.
        if (result == services::ShareResult::Fail)
            services::SharingClient::shared().failNextPick(error.value_or(services::SharingClient::kDefaultFailure));
        // A cancel taps the sheet's cancel row, while success and failure both tap the first
        // platform; the failure differs only through failNextPick.
        ASSERT_TRUE(tap(result == services::ShareResult::Cancel ? coretest::kShareCancel : coretest::kFirstSharePlatform));
        advance(0);
        EXPECT_FALSE(services::SharingClient::shared().visibleShareSheet());
    }

    std::vector<refserver::RecordedRequest> reports()
    {
        testsupport::settle();
        std::vector<refserver::RecordedRequest> found;
        // Only requests whose listener is "partner" count as share reports. The settle before the
        // loop lets requests still in flight be recorded first.
        for (const auto& request : server().requestsTo("index.php"))
            if (request.listener == "partner")
                found.push_back(request);
        return found;
    }
};

TEST_F(HtmlViewTest, OnlyGatherIdOneShowsTheShareButton)
{
    // Each screen is popped at the end of its pass, so the next push starts again from the root.
    for (int gatherId : { 0, 1, 2 }) {
        auto screen = open(gatherId, pageUrl());
        auto& item = screen->navigationItem();
        // The left side holds two items, the back item and the title label at index 1; only the
        // right item depends on gatherId.
        ASSERT_EQ(item.leftBarButtonItems().size(), 2u);
        EXPECT_EQ(item.leftBarButtonItems()[1]->customView(), screen->titleLabel());
        EXPECT_EQ(screen->titleLabel()->text(), "详情");
        EXPECT_EQ(screen->titleLabel()->textColor(), ui::Color::white());
        EXPECT_EQ(item.rightBarButtonItem() != nullptr, gatherId == 1) << gatherId;
        EXPECT_EQ(screen->shareButton() != nullptr, gatherId == 1) << gatherId;
        navigation->popViewController(false);
    }
}

TEST_F(HtmlViewTest, WithoutAUrlTheDefaultPageLoads)
{
    foundation::Settings::set(KXHtmlViewController::kDefaultPageSetting, server().apiRoot() + "apps/demo/page.html");
    auto screen = open(0, std::nullopt);
    // With no URL, the screen copies the default-page setting into url and loads it.
    EXPECT_EQ(screen->url, pageUrl());
    EXPECT_EQ(screen->webView()->url(), pageUrl());
    ASSERT_TRUE(waitForRequest("apps/demo/page.html"));
}

TEST_F(HtmlViewTest, AnEmptyUrlIsASetUrlAndLoadsNothing)
{
    foundation::Settings::set(KXHtmlViewController::kDefaultPageSetting, server().apiRoot() + "apps/demo/page.html");
    // An empty string counts as a set URL: the default page does not replace it, no request is
    // sent, and the indicator never spins.
    auto screen = open(0, "");
    EXPECT_EQ(screen->url, "");
    EXPECT_EQ(screen->webView()->url(), "");
    EXPECT_FALSE(screen->webView()->isLoading());
    EXPECT_FALSE(screen->activityIndicator() && screen->activityIndicator()->isAnimating());
    testsupport::settle();
    EXPECT_TRUE(server().requestsTo("apps/demo/page.html").empty());
}

TEST_F(HtmlViewTest, TheIndicatorSpinsWhileThePageLoads)
{
    // A held answer keeps the page loading at the server, so the spinning indicator can be
    // observed before the page arrives.
    const auto page = server().scriptHeld("apps/demo/slow.html", refserver::ScriptedAnswer::text(kPage, "text/html"));
    auto screen = open(0, server().apiRoot() + "apps/demo/slow.html");
    ASSERT_TRUE(settleBesideHeld()) << "the page waits at the server";
    ASSERT_TRUE(screen->activityIndicator());
    EXPECT_TRUE(screen->activityIndicator()->isAnimating());
    // The indicator sits at the horizontal middle of the web view.
    EXPECT_EQ(screen->activityIndicator()->center().x, screen->webView()->bounds().width() / 2);
    server().releaseAnswers(page);
    ASSERT_TRUE(until([&] { return !screen->webView()->isLoading(); }));
    EXPECT_FALSE(screen->activityIndicator()->isAnimating());
    EXPECT_TRUE(screen->activityIndicator()->isHidden());
}

TEST_F(HtmlViewTest, TheIndicatorStopsWhenThePageFails)
{
    // A held 500 answer checks that the indicator stops and hides on a failed load just as it does
    // on a successful one.
    const auto failure = server().scriptHeld("apps/demo/broken.html", refserver::ScriptedAnswer::withStatus(500));
    auto screen = open(0, server().apiRoot() + "apps/demo/broken.html");
    ASSERT_TRUE(settleBesideHeld()) << "the page waits at the server";
    ASSERT_TRUE(screen->activityIndicator());
    EXPECT_TRUE(screen->activityIndicator()->isAnimating());
    server().releaseAnswers(failure);
    ASSERT_TRUE(until([&] { return !screen->webView()->isLoading(); }));
    EXPECT_FALSE(screen->activityIndicator()->isAnimating());
    EXPECT_TRUE(screen->activityIndicator()->isHidden());
}

TEST_F(HtmlViewTest, BackPopsTheScreen)
{
    auto screen = open(0, pageUrl());
    // The "BACK" picture is the back item, and tapping it pops back to the root.
    tapPicture("BACK");
    advance(1);
    EXPECT_EQ(navigation->topViewController(), root);
}

TEST_F(HtmlViewTest, ASuccessfulShareSendsOneSignedReport)
{
    auto screen = openLoadedPage();
    foundation::LogCapture log;
    share(*screen, services::ShareResult::Success);
    const auto& shared = services::SharingClient::shared().sharedContents();
    ASSERT_EQ(shared.size(), 1u);
    // After the share, this product-site link is the shared url and description, is appended to
    // the content, and replaces the screen's own url.
    const std::string link = foundation::Settings::get(KXHtmlViewController::kProductSiteSetting);
    EXPECT_EQ(shared[0].title, "迎新季【Velmora】");
    EXPECT_EQ(shared[0].content, "新生报到指南" + link);
    EXPECT_EQ(shared[0].defaultContent, "分享");
    EXPECT_EQ(shared[0].image, "http://127.0.0.1/pic.png");
    EXPECT_EQ(shared[0].url, link);
    EXPECT_EQ(shared[0].description, link);
    EXPECT_EQ(shared[0].kind, services::ShareContentKind::NewsItem);
    EXPECT_EQ(screen->url, link);

    ASSERT_TRUE(until([&] { return !server().requestsTo("index.php").empty(); }));
    const auto sent = reports();
    ASSERT_EQ(sent.size(), 1u);
    const auto& report = sent[0];
    EXPECT_EQ(report.method, "GET");
    EXPECT_EQ(report.queryValue("a"), "addshare");
    EXPECT_EQ(report.queryValue("mobile"), "13800138000");
    EXPECT_EQ(report.queryValue("studentid"), "1024");
    const auto timestamp = report.queryValue("timestamp");
    // The timestamp is compared with one generated at check time, and the received value itself
    // goes into the expected sign.
    EXPECT_EQ(timestamp, HelpUtil::generateTimestemp());
    EXPECT_EQ(report.queryValue("sign"),
              HelpUtil::md5String(std::string("13800138000") + "1024" + timestamp + coretest::kPartnerKey));
    EXPECT_EQ(report.status, 200);
    EXPECT_TRUE(log.contains("分享成功"));
    // No log line may contain the sign or the mobile number, even though the success message is
    // logged.
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.find(report.queryValue("sign")), std::string::npos) << line;
        EXPECT_EQ(line.find("13800138000"), std::string::npos) << line;
    }

    // A second share: a second sheet and a second report with the same link.
    share(*screen, services::ShareResult::Success);
    // A second successful share sends a second report, and the shared link is unchanged.
    ASSERT_TRUE(until([&] { return server().requestsTo("index.php").size() == 2; }));
    EXPECT_EQ(services::SharingClient::shared().sharedContents()[1].url, link);
}

TEST_F(HtmlViewTest, FailedAndCancelledSharesSendNoReport)
{
    auto screen = openLoadedPage();
    foundation::LogCapture log;
    // Error code 22 and its description must appear in the log in the failure format. Both the
    // failed pick and the cancelled one are recorded as shared contents, but neither sends a
    // report.
    share(*screen, services::ShareResult::Fail, services::ShareError { 22, "网络不可用" });
    share(*screen, services::ShareResult::Cancel);
    EXPECT_EQ(services::SharingClient::shared().sharedContents().size(), 2u);
    EXPECT_TRUE(reports().empty());
    EXPECT_TRUE(log.contains("分享失败,错误码:22,错误描述:网络不可用"));
    EXPECT_FALSE(log.contains("分享成功"));
}

TEST_F(HtmlViewTest, TheShareButtonShowsTheSheetAndOnlyAPickedPlatformSendsTheReport)
{
    auto screen = openLoadedPage();
    foundation::LogCapture log;
    testsupport::settle();
    const size_t requestsBefore = server().requests().size();
    ASSERT_TRUE(tapPicture(KXHtmlViewController::kShareIcon));
    advance(0);
    const auto sheet = services::SharingClient::shared().visibleShareSheet();
    ASSERT_TRUE(sheet) << "the share button shows nothing";
    // The sheet's rows must match the expected platform list exactly.
    EXPECT_EQ(sheet->buttonTitles(), coretest::kShareSheetRows);
    expectNoAuditFindings();
    // While the sheet shows, nothing is reported and nothing is sent.
    advance(5);
    testsupport::settle();
    EXPECT_EQ(server().requests().size(), requestsBefore);
    EXPECT_FALSE(log.contains("分享成功"));

    // Picking any platform row, not only the first one, closes the sheet, logs success and sends
    // one report.
    ASSERT_TRUE(tap("QQ空间"));
    advance(0);
    EXPECT_FALSE(services::SharingClient::shared().visibleShareSheet());
    EXPECT_TRUE(log.contains("分享成功"));
    ASSERT_TRUE(until([&] { return !server().requestsTo("index.php").empty(); }));
    EXPECT_EQ(reports().size(), 1u);
}

TEST_F(HtmlViewTest, SharingWhileSignedOutOpensTheLoginPopupInstead)
{
    // Without a stored student id, the share button opens the login popup instead of the sheet;
    // nothing is shared and nothing is reported.
    defaults().removeObjectForKey("id");
    auto screen = openLoadedPage();
    ASSERT_TRUE(tapPicture(KXHtmlViewController::kShareIcon));
    advance(0);
    EXPECT_FALSE(services::SharingClient::shared().visibleShareSheet());
    EXPECT_NE(childOfNavigation<LoginViewController>(), nullptr);
    EXPECT_TRUE(services::SharingClient::shared().sharedContents().empty());
    EXPECT_TRUE(reports().empty());
}

TEST_F(HtmlViewTest, APageWithoutTitleOrDescriptionSharesTheSuffixAndTheLinkAlone)
{
    server().script("apps/demo/bare.html",
                    refserver::ScriptedAnswer::text("<html><body>plain</body></html>", "text/html"));
    // Without a stored mobile number, the report sends "0" as mobile and signs with "0" in its
    // place.
    defaults().removeObjectForKey("mobile");
    auto screen = open(1, server().apiRoot() + "apps/demo/bare.html");
    ASSERT_TRUE(until([&] { return !screen->webView()->isLoading(); }));
    share(*screen, services::ShareResult::Success);
    const auto& shared = services::SharingClient::shared().sharedContents();
    ASSERT_EQ(shared.size(), 1u);
    // A page with no title shares only the bracketed suffix, and with no description the content
    // is the link alone.
    EXPECT_EQ(shared[0].title, "【Velmora】");
    EXPECT_EQ(shared[0].content, shared[0].url);
    ASSERT_TRUE(until([&] { return !server().requestsTo("index.php").empty(); }));
    const auto sent = reports();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].queryValue("mobile"), "0");
    EXPECT_EQ(sent[0].queryValue("sign"),
              HelpUtil::md5String(std::string("0") + "1024" + sent[0].queryValue("timestamp") + coretest::kPartnerKey));
}

TEST_F(HtmlViewTest, AnEmptyReportReplyShowsTheTimeoutAlert)
{
    // An empty answer to the report makes the screen show the server-timeout alert; addShare is
    // called directly, with no sheet involved.
    server().script("index.php", refserver::ScriptedAnswer::empty());
    auto screen = openLoadedPage();
    screen->addShare();
    ASSERT_TRUE(until([&] { return !visibleAlert().empty(); }));
    EXPECT_EQ(visibleAlert(), testsupport::kServerTimeoutAlert);
}

} // namespace

// The page a web page screen loads when the reply that opened it gives a
// "url", gives a null or empty one, or leaves it out: left out is the
// default page, a null or empty address is a blank page.

#include "Tests/Home/HomeTest.h"

#include "Class/Core/Web/KXHtmlViewController.h"

#include "Platform/Foundation/Settings.h"

#include <optional>
#include <utility>

namespace {

using foundation::Json;
using hometest::HomeTest;
using refserver::ScriptedAnswer;

struct ReplyAddressCase {
    const char* name;
    std::optional<Json> url; // unset: the reply has no "url"
    const char* loads;       // "default": the default page; otherwise the address, "" for none
};

class ReplyPageAddressTest : public HomeTest {
protected:
    void SetUp() override
    {
        HomeTest::SetUp();
        foundation::Settings::set(KXHtmlViewController::kDefaultPageSetting, defaultPage());
    }

    std::string defaultPage() { return server().apiRoot() + "apps/demo/portal.html"; }
    std::string ownPage() { return server().apiRoot() + "apps/demo/own.html"; }

    std::vector<ReplyAddressCase> cases()
    {
        return {
            { "missing", std::nullopt, "default" },
            { "null", Json(nullptr), "" },
            { "empty", Json(""), "" },
            { "address", Json(ownPage()), "own" },
        };
    }

    std::string expected(const ReplyAddressCase& c)
    {
        const std::string loads = c.loads;
        return loads == "default" ? defaultPage() : loads == "own" ? ownPage() : "";
    }

    static Json withUrl(Json element, const ReplyAddressCase& c)
    {
        if (c.url)
            element["url"] = *c.url;
        return element;
    }

    // The requests the two pages have had so far.
    std::pair<size_t, size_t> pageRequests()
    {
        return { server().requestsTo("apps/demo/portal.html").size(), server().requestsTo("apps/demo/own.html").size() };
    }

    // The web page screen now on top: the page its web view shows, and the one the server was asked for.
    void expectLoaded(const ReplyAddressCase& c, const std::string& opener, std::pair<size_t, size_t> before)
    {
        navigation->finishPendingTransition();
        auto page = std::dynamic_pointer_cast<KXHtmlViewController>(navigation->topViewController());
        ASSERT_TRUE(page) << opener << ": " << c.name;
        EXPECT_EQ(page->webView()->url(), expected(c)) << opener << ": " << c.name;
        settle();
        const std::string loads = c.loads;
        const auto after = pageRequests();
        EXPECT_EQ(after.first - before.first, loads == "default" ? 1u : 0u) << opener << ": " << c.name;
        EXPECT_EQ(after.second - before.second, loads == "own" ? 1u : 0u) << opener << ": " << c.name;
        navigation->popToRootViewController(false);
        navigation->finishPendingTransition();
    }
};

TEST_F(ReplyPageAddressTest, ANoticeOpensItsAddressTheDefaultPageWithoutOneAndABlankPageForNullOrEmpty)
{
    startHome();
    closeUpdateOffer();
    for (const auto& c : cases()) {
        server().script(hometest::kNoticesPath,
                        ScriptedAnswer::json(Json::array({ withUrl({ { "id", "8" }, { "title", "有页的通知" } }, c) })));
        home->getDataList();
        settle();
        const auto before = pageRequests();
        ASSERT_TRUE(tap("有页的通知")) << c.name;
        expectLoaded(c, "notice", before);
    }
}

TEST_F(ReplyPageAddressTest, ABannerOpensItsAddressTheDefaultPageWithoutOneAndABlankPageForNullOrEmpty)
{
    startHome();
    closeUpdateOffer();
    for (const auto& c : cases()) {
        server().script(hometest::kBannerPath,
                        ScriptedAnswer::json(Json::array({ withUrl({ { "id", 3 }, { "pic", "banner3.jpg" } }, c) })));
        home->getBannerImage();
        settle();
        closeUpdateOffer();
        const auto before = pageRequests();
        ASSERT_TRUE(tapView(*home->cycleScrollView())) << c.name;
        expectLoaded(c, "banner", before);
    }
}

} // namespace

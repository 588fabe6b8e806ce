// The reference server's app-store actions as the app sees them: the sign
// they check, ten apps a page below "min_id", newest first, and the search.

#include "Class/Home/AppStore/AppStoreRequests.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Net/HttpClient.h"
#include "Tests/Support/ServerTest.h"

#include <algorithm>
#include <optional>

namespace {

using foundation::Json;

class AppStoreServerTest : public testsupport::ServerTest {
protected:
    // Posts the action and runs the loop until its callback fires. If the wait fails, an empty
    // ApiReply is returned after the failed expectation.
    ApiReply send(const ApiAction& action)
    {
        std::optional<ApiReply> reply;
        ApiRequest::post(action, [&](const ApiReply& r) { reply = r; });
        EXPECT_TRUE(testsupport::runUntil([&] { return reply.has_value(); }));
        return reply.value_or(ApiReply {});
    }

    // Each list element's id as a 64-bit integer.
    static std::vector<long long> ids(const ApiReply& reply)
    {
        std::vector<long long> out;
        for (const auto& item : reply.list())
            out.push_back(foundation::int64Of(item, "id"));
        return out;
    }
};

TEST_F(AppStoreServerTest, ListsPageByTenBelowMinIdNewestFirst)
{
    // This is a first page, so it sends the largest signed 64-bit id as min_id. It gets the ten
    // newest of category 11.
    const auto first = send(appstore::action(appstore::kAppsByClazz, { { "clazz_id", "11" }, { "min_id", "9223372036854775807" } }));
    ASSERT_TRUE(first.isList());
    EXPECT_EQ(ids(first), (std::vector<long long> { 1125, 1124, 1123, 1122, 1121, 1120, 1119, 1118, 1117, 1116 }));
    // Below 1106 only 1105 down to 1101 remain: a short last page of five.
    const auto last = send(appstore::action(appstore::kAppsByClazz, { { "clazz_id", "11" }, { "min_id", "1106" } }));
    EXPECT_EQ(ids(last), (std::vector<long long> { 1105, 1104, 1103, 1102, 1101 }));
    // The hot list holds ids 401 to 404, all below 405.
    const auto hot = send(appstore::listAction(appstore::kHotApps, 405));
    EXPECT_EQ(ids(hot), (std::vector<long long> { 404, 403, 402, 401 }));
    // The demo's ratings come in every form the app must read.
    std::vector<Json> ratings;
    // The ratings are gathered from the featured list. Each of the six forms must appear at least
    // once, including a number held as text and null.
    const auto featured = send(appstore::listAction(appstore::kGoodApps, appstore::kFirstPageMinId));
    for (const auto& item : featured.list())
        ratings.push_back(foundation::member(item, "hot"));
    for (const Json& form : { Json(0), Json(2.5), Json(3.5), Json(5), Json("4"), Json(nullptr) })
        EXPECT_NE(std::find(ratings.begin(), ratings.end(), form), ratings.end()) << form.dump();
}

TEST_F(AppStoreServerTest, TheSearchMatchesPartOfTheNameAndAnswersAnObjectForNothing)
{
    const auto found = send(appstore::action(appstore::kPlaySeek, { { "name", "地图" } }));
    ASSERT_TRUE(found.isList());
    ASSERT_EQ(found.list().size(), 1u);
    EXPECT_EQ(foundation::textOf(found.list()[0], "name"), "校园地图");
    // A '%' name matches no app, and the reply is an object whose error is 1 rather than a list.
    const auto nothing = send(appstore::action(appstore::kPlaySeek, { { "name", "%" } }));
    ASSERT_TRUE(nothing.isObject());
    EXPECT_EQ(nothing.error(), 1);
}

TEST_F(AppStoreServerTest, AWrongSignIsRefused)
{
    // A correctly signed request, which gets the three banners.
    const auto banner = send(appstore::action(appstore::kIosAds));
    ASSERT_TRUE(banner.isList());
    EXPECT_EQ(banner.list().size(), 3u);
    // The same request with a sign over a field besides the timestamp.
    auto request = ApiRequest::build(appstore::action(appstore::kIosAds), HelpUtil::generateTimestemp());
    // Rebuilds the sign with an extra "x" before the first field's value and the signing key.
    for (auto& [name, value] : request.form)
        if (name == "sign")
            value = HelpUtil::md5String("x" + request.form.front().second + foundation::Settings::get("SIGNING_KEY"));
    std::optional<net::HttpResult> result;
    // Sent through the HTTP client, because ApiRequest::post takes an action and builds its form
    // anew.
    net::HttpClient::shared().send(request, [&](const net::HttpResult& r) { result = r; });
    ASSERT_TRUE(testsupport::runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->status, 403);
}

} // namespace

/*
 * Checks UsageBeacon, which posts a usage type for the signed-in user to the Gather/gatherData
 * action on the test server. send returns null and sends nothing when no "id" is stored. Otherwise
 * the request carries the user id under a chosen field name, the type, a timestamp, and a sign
 * field that is the MD5 of id, timestamp and the SIGNING_KEY setting. An empty reply raises the
 * server-timeout alert, while HTTP errors, no answer and JSON replies raise none.
 */
#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Tests/Support/ServerTest.h"
#include "Tests/Support/AlertTexts.h"

namespace {

const std::string kBeaconPath = refserver::schoolActionPath("Gather/gatherData");

class StatisticsUsageBeaconTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // Alerts are global, so clearing them at both ends keeps one test's alert from showing up
        // in the next.
        ui::AlertView::removeAll();
    }
    void TearDown() override
    {
        ui::AlertView::removeAll();
        ServerTest::TearDown();
    }

    // Sends a signed-in beacon against a scripted answer and waits for its end.
    ApiReply sendAgainst(refserver::ScriptedAnswer answer)
    {
        foundation::UserDefaults::standard().setObject("5", "id");
        server().script(kBeaconPath, std::move(answer));
        std::optional<ApiReply> reply;
        // The callback stores the reply so runUntil can wait for it. If no reply arrives, the
        // expectation fails and an empty ApiReply is returned.
        UsageBeacon::send(2, "student_id", [&](const ApiReply& r) { reply = r; });
        EXPECT_TRUE(testsupport::runUntil([&] { return reply.has_value(); }));
        return reply.value_or(ApiReply {});
    }
};

TEST_F(StatisticsUsageBeaconTest, SignedOutSendsNothing)
{
    EXPECT_EQ(UsageBeacon::send(7), nullptr);
    ASSERT_TRUE(testsupport::settle());
    EXPECT_TRUE(server().requestsTo(kBeaconPath).empty());
}

TEST_F(StatisticsUsageBeaconTest, SignedInSendsTheSignedBeacon)
{
    foundation::UserDefaults::standard().setObject("1024", "id");
    std::optional<ApiReply> reply;
    ASSERT_NE(UsageBeacon::send(7, "student_id", [&](const ApiReply& r) { reply = r; }), nullptr);
    ASSERT_TRUE(testsupport::runUntil([&] { return reply.has_value(); }));

    const auto request = server().lastRequestTo(kBeaconPath);
    ASSERT_TRUE(request);
    // A status of 200 means the test server accepted the signature.
    EXPECT_EQ(request->status, 200) << "the server refused the signature";
    EXPECT_EQ(request->field("student_id"), "1024");
    EXPECT_EQ(request->field("type"), "7");
    const auto timestamp = request->field("timestamp");
    EXPECT_EQ(request->field("sign"),
              HelpUtil::md5String("1024" + timestamp + foundation::Settings::get("SIGNING_KEY")));
    EXPECT_TRUE(reply->isObject());
}

TEST_F(StatisticsUsageBeaconTest, FieldNameCanBeChosen)
{
    foundation::UserDefaults::standard().setObject("1024", "id");
    // action builds the request without sending it. The given field name replaces student_id, and
    // the type is written as text.
    const auto action = UsageBeacon::action(10, "1024", "school_id");
    EXPECT_EQ(action.path, "Gather/gatherData");
    EXPECT_EQ(action.fields, (net::Fields { { "school_id", "1024" }, { "type", "10" } }));
    EXPECT_EQ(ApiRequest::signedValues(action), (std::vector<std::string> { "1024" }));
}

TEST_F(StatisticsUsageBeaconTest, EmptyReplyShowsTheServerTimeoutAlert)
{
    EXPECT_TRUE(sendAgainst(refserver::ScriptedAnswer::empty()).isEmpty());
    const auto alert = ui::AlertView::visible();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "提示");
    EXPECT_EQ(alert->message(), testsupport::kServerTimeoutMessage);
}

TEST_F(StatisticsUsageBeaconTest, FailuresAndRepliesShowNothing)
{
    // Each answer is either a failure or a reply with content, and none of them may leave an alert
    // on screen.
    const refserver::ScriptedAnswer answers[] = {
        refserver::ScriptedAnswer::withStatus(500),
        refserver::ScriptedAnswer::noAnswer(),
        refserver::ScriptedAnswer::json({ { "error", 1 } }),
        refserver::ScriptedAnswer::json(nlohmann::json::array()),
    };
    for (const auto& answer : answers) {
        sendAgainst(answer);
        EXPECT_EQ(ui::AlertView::visible(), nullptr) << answer.status << " " << answer.body;
    }
}

} // namespace

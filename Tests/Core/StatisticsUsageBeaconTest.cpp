#include "Class/Core/HelpUtil.h"
#include "Class/Core/UsageBeacon.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Tests/Support/ServerTest.h"

namespace {

const std::string kBeaconPath = refserver::schoolActionPath("Gather/gatherData");

class StatisticsUsageBeaconTest : public testsupport::ServerTest {};

TEST_F(StatisticsUsageBeaconTest, SignedOutSendsNothing)
{
    EXPECT_EQ(UsageBeacon::send(7), nullptr);
    ASSERT_TRUE(loop().settle(5.0));
    EXPECT_TRUE(server().requestsTo(kBeaconPath).empty());
}

TEST_F(StatisticsUsageBeaconTest, SignedInSendsTheSignedBeacon)
{
    foundation::UserDefaults::standard().setObject("1024", "id");
    std::optional<ApiReply> reply;
    ASSERT_NE(UsageBeacon::send(7, "student_id", [&](const ApiReply& r) { reply = r; }), nullptr);
    ASSERT_TRUE(loop().runUntil([&] { return reply.has_value(); }));

    const auto request = server().lastRequestTo(kBeaconPath);
    ASSERT_TRUE(request);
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
    const auto action = UsageBeacon::action(10, "1024", "school_id");
    EXPECT_EQ(action.path, "Gather/gatherData");
    EXPECT_EQ(action.fields, (net::Fields { { "school_id", "1024" }, { "type", "10" } }));
    EXPECT_EQ(action.signedValues, (std::vector<std::string> { "1024" }));
}

TEST_F(StatisticsUsageBeaconTest, EmptyReplyReachesTheCallerAsEmpty)
{
    foundation::UserDefaults::standard().setObject("5", "id");
    server().script(kBeaconPath, refserver::ScriptedAnswer::empty());
    std::optional<ApiReply> reply;
    UsageBeacon::send(2, "student_id", [&](const ApiReply& r) { reply = r; });
    ASSERT_TRUE(loop().runUntil([&] { return reply.has_value(); }));
    EXPECT_TRUE(reply->isEmpty());
}

} // namespace

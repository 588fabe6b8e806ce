// A push payload from outside can be nested deeper than the preference file
// takes: it is not stored, and the student's saved state survives a restart.

#include "AppDelegateTestSupport.h"

#include "Class/Core/Helpers/OutsideValues.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Foundation/Value.h"

using foundation::Json;

namespace {

// A payload as the notify command reads it: text through the platform's JSON reader.
Json payloadNested(int depth)
{
    std::string text = "{\"aps\":{\"alert\":\"a\"},\"title\":\"t\",\"extra\":";
    for (int i = 0; i < depth; ++i)
        text += "{\"a\":";
    text += "1";
    text += std::string(static_cast<size_t>(depth), '}');
    return foundation::parseJson(text + "}");
}

class PushPayloadLimitTest : public coretest::AppTest {};

} // namespace

TEST_F(PushPayloadLimitTest, ADeepPayloadIsNotStoredAndTheStudentStaysSignedIn)
{
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject("7", "id");
    defaults.setObject("13800138000", StudentProfile::kPhoneNum);
    launch();

    const auto deep = payloadNested(300);
    ASSERT_TRUE(foundation::isObject(deep)) << "300 levels are within the JSON reader's limit";
    application().deliverRemoteNotification(deep);
    EXPECT_TRUE(defaults.objectForKey("PushUserInfo").is_null());

    // Past the reader's limit the payload is no JSON at all.
    EXPECT_TRUE(payloadNested(100'000).is_discarded());

    quit();
    foundation::UserDefaults::resetStandard();
    EXPECT_TRUE(StudentProfile::isSignedIn());
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("id"), "7");
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey(StudentProfile::kPhoneNum), "13800138000");
}

TEST_F(PushPayloadLimitTest, APayloadPastTheOutsideBudgetIsShownButNotStored)
{
    auto& defaults = foundation::UserDefaults::standard();
    launch();
    const Json earlier { { "aps", { { "alert", "earlier" } } }, { "title", "t" } };
    application().deliverRemoteNotification(earlier);
    ASSERT_EQ(defaults.objectForKey("PushUserInfo"), earlier);

    Json large = earlier;
    large["extra"] = std::string(OutsideValues::kMaxValueBytes, 'p');
    application().deliverRemoteNotification(large);
    EXPECT_EQ(defaults.objectForKey("PushUserInfo"), earlier);

    // Beside a profile that has taken most of the budget, even a smaller one is refused.
    for (const char* key : { "birthday", "bus_url", "clazz_name1", "college_name", "descp_url", "name", "place",
                             "email", "school_name", "specialty_name", "head", "fav", "other", "room", "num", "lat" })
        defaults.setObject(std::string(62 * 1024, 'v'), key);
    large["extra"] = std::string(60 * 1024, 'p');
    application().deliverRemoteNotification(large);
    EXPECT_EQ(defaults.objectForKey("PushUserInfo"), earlier);

    quit();
    foundation::UserDefaults::resetStandard();
    EXPECT_EQ(foundation::UserDefaults::standard().objectForKey("PushUserInfo"), earlier);
}

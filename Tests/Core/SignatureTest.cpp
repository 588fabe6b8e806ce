/*
 * Checks request signing at the fixed time coretest::kNowMillis. ApiRequest::sign digests a list
 * of values, and signedFields adds timestamp and sign to an action's fields. The URL helpers join
 * the Settings base URL with paths. PartnerSignature signs a mobile and student id, given as
 * arguments or read from UserDefaults, and writes them into an address.
 */
#include "CoreTest.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Requests/PartnerSignature.h"

#include "Platform/Foundation/UserDefaults.h"

using coretest::CoreTest;

TEST_F(CoreTest, RequestSignatureTable)
{
    // Digests worked out independently of the code under test.
    const struct {
        std::vector<std::string> signedValues;
        const char* sign;
    } cases[] = {
        { { "1" }, "be2252c1c8794dac3b8514f6112ab6ef" },
        { { "13800138000", "2", "1" }, "19b4475bd9f21e3d51dfc56dc1aa8fc2" },
        { {}, "2de2d60c7279c1ad3df61130198ea1a8" }, // no signed values: timestamp and key only
        { { "张三", "0" }, "a659806cff5ae9d87d710b3bb0dd8e6e" },
    };
    // The {"张三", "0"} digest comes back as the sign in the next test, which ties signedFields to
    // sign over the signed values alone.
    for (const auto& c : cases)
        EXPECT_EQ(ApiRequest::sign(c.signedValues, coretest::kNowMillis), c.sign);
}

TEST_F(CoreTest, SignedFieldsAreTheActionsFieldsThenTimestampAndSign)
{
    // An action may send fields it does not sign, and sign in its own order.
    const ApiAction action {
        .path = "Student/regStudent4",
        .fields = { { "name", "张三" }, { "sex", "0" }, { "pic", "a.png" } },
        .signs = { "name", "sex" },
    };
    // Only the values named in signs are digested, in signs' order: pic travels but is not signed,
    // so the sign equals the table's digest of {"张三", "0"}. The timestamp and sign fields come
    // after the action's own fields.
    const auto fields = ApiRequest::signedFields(action, coretest::kNowMillis);
    const net::Fields expected {
        { "name", "张三" }, { "sex", "0" }, { "pic", "a.png" },
        { "timestamp", "1436254200000" }, { "sign", "a659806cff5ae9d87d710b3bb0dd8e6e" },
    };
    EXPECT_EQ(fields, expected);
}

TEST_F(CoreTest, ActionAddressesJoinWithOneSlash)
{
    const struct {
        const char* base;
        ApiApplication application;
        const char* path;
        const char* url;
    } cases[] = {
        { "http://h:8889", ApiApplication::School, "Menu/getBanner", "http://h:8889/school/index.php/Mobile/Menu/getBanner" },
        { "http://h:8889/", ApiApplication::School, "/Menu/getBanner", "http://h:8889/school/index.php/Mobile/Menu/getBanner" },
        { "http://h:8889//", ApiApplication::AppStore, "AppAd/getIosAds", "http://h:8889/appstore/index.php/Mobile/AppAd/getIosAds" },
    };
    // Each case resets API_BASE_URL, so rootUrl and serverUrl must end in one slash whether the
    // base ends in none, one or two.
    for (const auto& c : cases) {
        foundation::Settings::set("API_BASE_URL", c.base);
        EXPECT_EQ(ApiRequest::actionUrl(c.application, c.path), c.url);
        EXPECT_EQ(ApiRequest::rootUrl(), "http://h:8889/");
        EXPECT_EQ(ApiRequest::serverUrl("school/upload.php"), "http://h:8889/school/upload.php");
    }
}

TEST_F(CoreTest, PartnerSignedAddresses)
{
    const struct {
        std::optional<std::string> mobile;
        std::optional<std::string> id;
        const char* url;
        const char* expected;
    } cases[] = {
        { "13800138000", "42", "http://partner/page",
          "http://partner/page?&mobile=13800138000&studentid=42&timestamp=1436254200000&sign=934f384746ea3a78ec47f2db49e88731" },
        { "13800138000", "42", "http://partner/page?a=1",
          "http://partner/page?a=1&mobile=13800138000&studentid=42&timestamp=1436254200000&sign=934f384746ea3a78ec47f2db49e88731" },
        { std::nullopt, std::nullopt, "http://partner/page",
          "http://partner/page?&mobile=0&studentid=0&timestamp=1436254200000&sign=6e2387a9fb5b27e6f5991104d07f4d42" },
        { "13800138000", std::nullopt, "http://partner/?",
          "http://partner/?&mobile=13800138000&studentid=0&timestamp=1436254200000&sign=a7d178e0a0e98a7009cf04282749b757" },
    };
    // signedUrl adds "?" only when the address has none, then puts each field after "&". An absent
    // mobile or id is signed and sent as "0". Equal values at one time give equal signs, as cases
    // one and two show.
    for (const auto& c : cases)
        EXPECT_EQ(PartnerSignature::make(c.mobile, c.id, coretest::kNowMillis).signedUrl(c.url), c.expected);
}

TEST_F(CoreTest, PartnerSignatureReadsTheProfile)
{
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setObject("13800138000", "mobile");
    defaults.setObject(42, "id");
    // fromProfile reads mobile and the integer id from UserDefaults. Its sign equals the one make
    // gives for the same values at kNowMillis.
    const auto signature = PartnerSignature::fromProfile();
    EXPECT_EQ(signature.sign, "934f384746ea3a78ec47f2db49e88731");
    const net::Fields expected {
        { "mobile", "13800138000" }, { "studentid", "42" }, { "timestamp", "1436254200000" },
        { "sign", "934f384746ea3a78ec47f2db49e88731" },
    };
    EXPECT_EQ(signature.queryFields(), expected);

    defaults.removeObjectForKey("mobile");
    defaults.removeObjectForKey("id");
    // With both keys gone the sign matches the nullopt case above, so missing profile values are
    // signed as "0".
    EXPECT_EQ(PartnerSignature::fromProfile().sign, "6e2387a9fb5b27e6f5991104d07f4d42");
}

TEST_F(CoreTest, PartnerValuesCannotAddFieldsToTheAddress)
{
    // Values are percent-encoded before they join the query, so "&" and "=" inside the mobile
    // become %26 and %3D and add no field.
    const auto url = PartnerSignature::make("1&evil=1", "2", coretest::kNowMillis).signedUrl("http://p/x");
    EXPECT_EQ(url.find("&evil="), std::string::npos);
    EXPECT_NE(url.find("mobile=1%26evil%3D1&"), std::string::npos);
}

#include "Platform/Foundation/Value.h"

#include <gtest/gtest.h>

#include <limits>

using namespace foundation;

namespace {

struct ReadCase {
    const char* what;
    Json value;
    std::string text;
    long long whole;
    double real;
};

} // namespace

TEST(ValueTest, ReadersTakeEveryKindWithoutThrowing)
{
    const long long max = std::numeric_limits<long long>::max();
    const long long min = std::numeric_limits<long long>::min();
    const std::vector<ReadCase> cases = {
        { "null", Json(), "", 0, 0 },
        { "text number", "42", "42", 42, 42 },
        { "text with blanks and sign", "  -7 apples", "  -7 apples", -7, -7 },
        { "text decimal", "3.9", "3.9", 3, 3.9 },
        { "text junk", "abc", "abc", 0, 0 },
        { "empty text", "", "", 0, 0 },
        { "hex text is not a number", "0x1A", "0x1A", 0, 0 },
        { "inf text is not a number", "inf", "inf", 0, 0 },
        { "nan text is not a number", "nan", "nan", 0, 0 },
        { "text overflowing", "99999999999999999999", "99999999999999999999", max, 1e20 },
        { "text underflowing", "-99999999999999999999", "-99999999999999999999", min, -1e20 },
        { "integer", 20150707, "20150707", 20150707, 20150707 },
        { "negative integer", -3, "-3", -3, -3 },
        { "big unsigned", Json(18446744073709551615ull), "18446744073709551615", max, 18446744073709551615.0 },
        { "whole real", 12.0, "12", 12, 12 },
        { "real", 2.75, "2.75", 2, 2.75 },
        { "huge real", 1e300, "1e+300", max, 1e300 },
        { "true", true, "1", 1, 1 },
        { "false", false, "0", 0, 0 },
        { "list", Json::array({ 1 }), "", 0, 0 },
        { "object", Json { { "a", 1 } }, "", 0, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(textOf(c.value), c.text);
        EXPECT_EQ(int64Of(c.value), c.whole);
        EXPECT_DOUBLE_EQ(doubleOf(c.value), c.real);
        // The same readers through an object's key.
        const Json holder { { "k", c.value } };
        EXPECT_EQ(textOf(holder, "k"), c.text);
        EXPECT_EQ(int64Of(holder, "k"), c.whole);
    }
}

TEST(ValueTest, IntOfClampsToTheIntRange)
{
    EXPECT_EQ(intOf(Json("99999999999")), std::numeric_limits<int>::max());
    EXPECT_EQ(intOf(Json(-99999999999LL)), std::numeric_limits<int>::min());
    EXPECT_EQ(intOf(Json { { "id", "77" } }, "id"), 77);
}

TEST(ValueTest, KeysOfWhatIsNoObjectReadAsMissing)
{
    for (const Json& notAnObject : { Json(), Json("text"), Json(5), Json::array({ Json { { "k", 1 } } }) }) {
        EXPECT_TRUE(member(notAnObject, "k").is_null()) << notAnObject.dump();
        EXPECT_FALSE(has(notAnObject, "k"));
        EXPECT_EQ(textOf(notAnObject, "k"), "");
        EXPECT_EQ(intOf(notAnObject, "k"), 0);
        EXPECT_DOUBLE_EQ(doubleOf(notAnObject, "k"), 0);
    }
    const Json object { { "gone", nullptr }, { "here", "" } };
    EXPECT_FALSE(has(object, "gone"));
    EXPECT_FALSE(has(object, "absent"));
    EXPECT_TRUE(has(object, "here"));
}

TEST(ValueTest, KindTests)
{
    EXPECT_TRUE(isList(Json::array()));
    EXPECT_FALSE(isList(Json::object()));
    EXPECT_FALSE(isList(Json("[]")));
    EXPECT_TRUE(isObject(Json::object()));
    EXPECT_FALSE(isObject(Json::array()));
    EXPECT_FALSE(isObject(Json()));
}

TEST(ValueTest, MalformedJsonParsesAsDiscarded)
{
    for (const char* text : { "", "[", "{\"a\":", "<html>", "[1,]", "nul" })
        EXPECT_TRUE(parseJson(text).is_discarded()) << text;
    EXPECT_EQ(parseJson("[{\"id\":\"1\"}]"), Json::array({ Json { { "id", "1" } } }));
}

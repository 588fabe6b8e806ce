/*
 * Checks the JSON readers that never throw: each turns any kind of value, or any member of an
 * object, into text, a clamped whole number, a real or an optional text, with fixed results for
 * null, lists and objects. Key lookups on something that is no object read as missing, and
 * pictureAddressOf tells a null member apart from every other case. parseJson marks malformed, too
 * deep, invalid UTF-8 and overflowing input as discarded instead of throwing, and jsonDepth counts
 * levels, including the scalar at the bottom, without recursion.
 */
#include "Platform/Foundation/Value.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace foundation;

namespace {

// One value with the text, 64-bit whole number and real each reader must give; null, lists and
// objects give empty text and zeros.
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
        // A present member gives text even when it is null, list or object, where the text is
        // empty.
        EXPECT_EQ(optionalTextOf(holder, "k"), c.text);
        EXPECT_EQ(int64Of(holder, "k"), c.whole);
    }
}

TEST(ValueTest, IntOfClampsToTheIntRange)
{
    // The text reads as a 64-bit number first and then clamps to int, giving INT_MAX rather than a
    // wrapped value.
    EXPECT_EQ(intOf(Json("99999999999")), std::numeric_limits<int>::max());
    EXPECT_EQ(intOf(Json(-99999999999LL)), std::numeric_limits<int>::min());
    EXPECT_EQ(intOf(Json { { "id", "77" } }, "id"), 77);
}

TEST(ValueTest, KeysOfWhatIsNoObjectReadAsMissing)
{
    // The list holds an object with the key, yet the lookup does not search inside lists.
    for (const Json& notAnObject : { Json(), Json("text"), Json(5), Json::array({ Json { { "k", 1 } } }) }) {
        EXPECT_TRUE(member(notAnObject, "k").is_null()) << notAnObject.dump();
        EXPECT_FALSE(has(notAnObject, "k"));
        EXPECT_EQ(textOf(notAnObject, "k"), "");
        EXPECT_EQ(optionalTextOf(notAnObject, "k"), std::nullopt);
        EXPECT_EQ(intOf(notAnObject, "k"), 0);
        EXPECT_DOUBLE_EQ(doubleOf(notAnObject, "k"), 0);
    }
    const Json object { { "gone", nullptr }, { "here", "" } };
    // has is false for a member whose value is null, just as for an absent key.
    EXPECT_FALSE(has(object, "gone"));
    EXPECT_FALSE(has(object, "absent"));
    EXPECT_TRUE(has(object, "here"));
    // Only a missing key is missing text; a null reads as empty text.
    EXPECT_EQ(optionalTextOf(object, "absent"), std::nullopt);
    EXPECT_EQ(optionalTextOf(object, "gone"), "");
    EXPECT_EQ(optionalTextOf(object, "here"), "");
}

TEST(ValueTest, APictureAddressIsUnsetOnlyForANullMember)
{
    // What an image loader is handed: a null loads nothing, anything that is
    // no text (a missing key, a number, no object) shows the placeholder.
    const Json object { { "gone", nullptr }, { "here", "http://x/a.png" }, { "number", 3 }, { "list", Json::array() } };
    const struct {
        const char* key;
        std::optional<std::string> address;
    } cases[] = {
        { "gone", std::nullopt },
        { "here", "http://x/a.png" },
        { "number", "" },
        { "list", "" },
        { "absent", "" },
    };
    // Only a null member gives nullopt; an absent key, a number or a list gives empty text.
    for (const auto& c : cases)
        EXPECT_EQ(pictureAddressOf(object, c.key), c.address) << c.key;
    for (const Json& notAnObject : { Json(), Json("text"), Json::array({ Json { { "k", nullptr } } }) })
        EXPECT_EQ(pictureAddressOf(notAnObject, "k"), "") << notAnObject.dump();
}

TEST(ValueTest, KindTests)
{
    EXPECT_TRUE(isList(Json::array()));
    EXPECT_FALSE(isList(Json::object()));
    // Text that looks like a list is not parsed by the kind tests.
    EXPECT_FALSE(isList(Json("[]")));
    EXPECT_TRUE(isObject(Json::object()));
    EXPECT_FALSE(isObject(Json::array()));
    EXPECT_FALSE(isObject(Json()));
}

TEST(ValueTest, MalformedJsonParsesAsDiscarded)
{
    // Each one is discarded, whether empty, cut short, not JSON at all or carrying a trailing
    // comma.
    for (const char* text : { "", "[", "{\"a\":", "<html>", "[1,]", "nul" })
        EXPECT_TRUE(parseJson(text).is_discarded()) << text;
    EXPECT_EQ(parseJson("[{\"id\":\"1\"}]"), Json::array({ Json { { "id", "1" } } }));
}

namespace {

// A text of depth lists, or objects under the key "a", around one number.
std::string nested(int depth, bool objects = false)
{
    std::string text;
    // Six characters per level covers the object form, five to open and one to close, plus one for
    // the number; lists use less.
    text.reserve(static_cast<size_t>(depth) * 6 + 1);
    // nested(2) gives "[[1]]" and nested(2, true) gives {"a":{"a":1}}.
    for (int i = 0; i < depth; ++i)
        text += objects ? "{\"a\":" : "[";
    text += "1";
    for (int i = 0; i < depth; ++i)
        text += objects ? "}" : "]";
    return text;
}

// One list of count small lists side by side.
std::string siblings(int count)
{
    // siblings(2) gives "[[[1]],[[1]],1]", whose depth stays three however many lists sit side by
    // side.
    std::string text = "[";
    for (int i = 0; i < count; ++i)
        text += "[[1]],";
    return text + "1]";
}

} // namespace

TEST(ValueTest, DocumentsDeeperThanTheLimitAreNotJson)
{
    struct Case {
        const char* what;
        std::string text;
        bool accepted;
    };
    const std::vector<Case> cases = {
        { "lists at the limit", nested(kMaxJsonDepth), true },
        { "objects at the limit", nested(kMaxJsonDepth, true), true },
        { "one list past it", nested(kMaxJsonDepth + 1), false },
        { "one object past it", nested(kMaxJsonDepth + 1, true), false },
        { "200,000 lists", nested(200'000), false },
        { "unclosed, 100,000 deep", std::string(100'000, '['), false },
        { "brackets inside text do not count", "[\"" + std::string(10'000, '[') + "\"]", true },
        { "siblings do not add up", siblings(2000), true },
    };
    for (const auto& c : cases) {
        const auto parsed = parseJson(c.text);
        EXPECT_EQ(!parsed.is_discarded(), c.accepted) << c.what;
        if (c.accepted) {
            // An accepted document parses to the same value the library's own parser gives.
            EXPECT_EQ(parsed, Json::parse(c.text)) << c.what;
        }
    }
    // kMaxJsonDepth limits the containers, while jsonDepth also counts the number inside them:
    // "[1]" is depth 2.
    EXPECT_EQ(jsonDepth(parseJson(nested(kMaxJsonDepth))), kMaxJsonDepth + 1);
}

TEST(ValueTest, HostileScalarsAreNotJsonOrReadSafely)
{
    // Invalid UTF-8 and numbers no double holds are refused by the reader.
    for (const std::string& text : { std::string("[\"\xff\xfe\"]"), std::string("[\"\xc3\"]"), std::string("[1e400]"),
                                     std::string("[-1e400]") })
        EXPECT_TRUE(parseJson(text).is_discarded()) << text;
    // Whole numbers past 64 bits read as reals, and the readers clamp them.
    const auto big = parseJson("[184467440737095516160000, -92233720368547758080000]");
    ASSERT_TRUE(isList(big));
    EXPECT_EQ(int64Of(big[0]), std::numeric_limits<long long>::max());
    EXPECT_EQ(int64Of(big[1]), std::numeric_limits<long long>::min());
    // intOf clamps a real past the int range the same way int64Of does.
    EXPECT_EQ(intOf(big[0]), std::numeric_limits<int>::max());
}

TEST(ValueTest, DepthOfValues)
{
    EXPECT_EQ(jsonDepth(Json(1)), 1);
    EXPECT_EQ(jsonDepth(Json::array()), 1);
    EXPECT_EQ(jsonDepth(Json::object()), 1);
    // The object is level 1, the list under "a" level 2, the inner list level 3 and the 2 inside
    // it level 4.
    EXPECT_EQ(jsonDepth(Json { { "a", { 1, { 2 } } }, { "b", 1 } }), 4);
    // A value built in memory, far deeper than any parsed one, is measured without recursion.
    Json deep = 1;
    // Each level is moved into its new wrapper, so building the value never copies it, which would
    // recurse once per level.
    for (int i = 0; i < 100'000; ++i) {
        Json around = Json::array();
        around.push_back(std::move(deep));
        deep = std::move(around);
    }
    // 100,000 lists around one number give 100,001 levels.
    EXPECT_EQ(jsonDepth(deep), 100'001);
}

/*
 * Tests how form bodies and request targets become an ordered list of name and value pairs.
 * Repeated names stay separate and in order. Malformed escapes are kept as written, empty pieces
 * between & are dropped, and only the first = splits a name from its value.
 */
#include "RefServer/FormDecoding.h"

#include <gtest/gtest.h>

using refserver::Fields;

TEST(FormDecoding, KeepsOrderAndDecodes)
{
    const struct {
        const char* text;
        Fields expected;
    } cases[] = {
        { "b=2&a=1", { { "b", "2" }, { "a", "1" } } },
        { "name=%E5%BC%A0%E4%B8%89&x=a+b%20c", { { "name", "张三" }, { "x", "a b c" } } },
        { "a=1&a=2", { { "a", "1" }, { "a", "2" } } },
        { "flag&empty=&=v", { { "flag", "" }, { "empty", "" }, { "", "v" } } },
        { "&&a=1&&", { { "a", "1" } } },
        { "bad=%zz%4&end=%", { { "bad", "%zz%4" }, { "end", "%" } } },
        { "eq=a=b", { { "eq", "a=b" } } },
        { "", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(refserver::decodeUrlencoded(c.text), c.expected) << c.text;
}

TEST(FormDecoding, QueryOfTarget)
{
    EXPECT_EQ(refserver::queryOfTarget("/index.php?a=addshare&mobile=1#frag"),
              (Fields { { "a", "addshare" }, { "mobile", "1" } }));
    // Only the part between ? and # is decoded, and a target without ? gives an empty list.
    EXPECT_TRUE(refserver::queryOfTarget("/index.php").empty());
    // In a query "+" is a blank as well, as form encoders write it.
    EXPECT_EQ(refserver::queryOfTarget("/p?q=a+b"), (Fields { { "q", "a b" } }));
}

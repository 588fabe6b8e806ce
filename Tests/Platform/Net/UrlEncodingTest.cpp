/*
 * Checks percent and form encoding. Only ASCII letters, digits and -._~ pass unchanged, and every
 * other byte becomes an uppercase %XX, so UTF-8 goes byte by byte. Form fields keep their given
 * order and duplicates. appendQuery adds "?" or "&" as the URL needs, and places the query before
 * any fragment.
 */
#include "Platform/Net/UrlEncoding.h"

#include <gtest/gtest.h>

namespace {
using namespace net;

TEST(UrlEncodingTest, PercentEncodeKeepsOnlyUnreservedBytes)
{
    struct Case { std::string in, out; };
    for (const auto& c : std::vector<Case> {
             { "", "" },
             { "AZaz09-._~", "AZaz09-._~" },
             { "a b", "a%20b" },
             { "+&=?#/%", "%2B%26%3D%3F%23%2F%25" },
             { "中", "%E4%B8%AD" },
             { std::string("\0\xff", 2), "%00%FF" },
         })
        EXPECT_EQ(percentEncode(c.in), c.out) << c.in;
}

TEST(UrlEncodingTest, FormEncodeKeepsFieldOrder)
{
    EXPECT_EQ(formEncode({ { "z", "1" }, { "a", "2" }, { "z", "3" } }), "z=1&a=2&z=3");
    EXPECT_EQ(formEncode({ { "k y", "v&w" } }), "k%20y=v%26w");
    EXPECT_EQ(formEncode({}), "");
}

TEST(UrlEncodingTest, AppendQueryJoinsWithTheRightSeparator)
{
    struct Case { std::string url, out; };
    for (const auto& c : std::vector<Case> {
             { "http://h/p", "http://h/p?a=1%202" },
             { "http://h/p?x=1", "http://h/p?x=1&a=1%202" },
             { "http://h/p?", "http://h/p?a=1%202" },
             { "http://h/p?x=1&", "http://h/p?x=1&a=1%202" },
             { "http://h/p#top", "http://h/p?a=1%202#top" },
         })
        EXPECT_EQ(appendQuery(c.url, { { "a", "1 2" } }), c.out) << c.url;
    // An empty field list leaves the URL as it is, with no separator added.
    EXPECT_EQ(appendQuery("http://h/p?x", {}), "http://h/p?x");
}

} // namespace

/*
 * Checks that makeUuidString gives upper-case version 4 identifiers that do not repeat, and that
 * regexFullMatch matches only the whole text and answers false, without throwing, for patterns
 * that cannot compile.
 */
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/Uuid.h"

#include <gtest/gtest.h>

#include <set>

using namespace foundation;

TEST(UuidTest, UpperCaseRandomVersionFour)
{
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string id = makeUuidString();
        // The third group must start with 4 and the fourth with 8, 9, A or B; lower-case hex would
        // fail the pattern.
        EXPECT_TRUE(regexFullMatch("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}", id)) << id;
        seen.insert(id);
    }
    // Twenty distinct strings from twenty calls show that the calls do not repeat one another.
    EXPECT_EQ(seen.size(), 20u);
}

TEST(RegexTest, MatchesTheWholeTextOnly)
{
    struct Case { const char* pattern; const char* text; bool matches; };
    // The class [^4,\D] admits any digit except 4, so "154..." fails while "138..." matches.
    const std::string phone = "^((13[0-9])|(15[^4,\\D])|(18[0-9]))\\d{8}$";
    for (const auto& c : std::vector<Case> {
             { "18[0-9]\\d{8}", "18612345678", true },
             { "18[0-9]\\d{8}", "186123456789", false },  // longer: a partial match is not enough
             { "18[0-9]\\d{8}", "x18612345678", false },
             { "\\d+", "", false },
             { "\\d*", "", true },
             { "[a-z]+", "abc", true },
             { "b", "abc", false },
             { phone.c_str(), "13800000000", true },
             { phone.c_str(), "15412345678", false },
             { "[0-9", "[0-9", false },      // bad pattern: false, not an exception
             { "(abc", "abc", false },
             { "a{2,1}", "aa", false },
         })
        EXPECT_EQ(regexFullMatch(c.pattern, c.text), c.matches) << c.pattern << " vs " << c.text;
}

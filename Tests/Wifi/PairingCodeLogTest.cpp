/*
 * Runs a table of cases through pairingCodeForLog. A missing code must log as "(null)". Any other
 * code must log as at most its first four characters, then an ellipsis, then its length counted in
 * characters. In a malformed byte sequence, each byte counts as one character and is shown as the
 * same three-byte substitute.
 */
#include "Class/Wifi/PairingCodeLog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(PairingCodeLogTest, ShowsTheFirstFourCharactersAndTheLengthInCharacters)
{
    // what names the case in failure output; code separates a missing code (nullopt) from an empty
    // one, which still gets the ellipsis and "(0 characters)".
    const struct {
        const char* what;
        std::optional<std::string> code;
        std::string logged;
    } cases[] = {
        { "no code", std::nullopt, "(null)" },
        { "empty", "", "… (0 characters)" },
        { "ascii", "vmPC7f3a9c", "vmPC… (10 characters)" },
        { "shorter than four", "ab", "ab… (2 characters)" },
        { "exactly four", "abcd", "abcd… (4 characters)" },
        { "multibyte cut after the fourth character", "校园网络登录码", "校园网络… (7 characters)" },
        { "mixed widths", "a\xC3\xA9\xE6\xA0\xA1\xF0\x9F\x94\x91xyz", "a\xC3\xA9\xE6\xA0\xA1\xF0\x9F\x94\x91… (7 characters)" },
        { "stray continuation bytes", "\x80\x80" "abc", "\xEF\xBF\xBD\xEF\xBF\xBD" "ab… (5 characters)" },
        { "sequence cut short at the end", "ab\xE6\xA0", "ab\xEF\xBF\xBD\xEF\xBF\xBD… (4 characters)" },
        { "lead byte without its continuation", "\xE6" "abcd", "\xEF\xBF\xBD" "abc… (5 characters)" },
        { "overlong and surrogate forms", "\xC0\xAF\xED\xA0\x80z", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD… (6 characters)" },
    };
    // EXPECT_EQ rather than ASSERT_EQ, so a failing case reports its name and the remaining cases
    // still run.
    for (const auto& c : cases)
        EXPECT_EQ(pairingCodeForLog(c.code), c.logged) << c.what;
}

} // namespace

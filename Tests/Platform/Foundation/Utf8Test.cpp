/*
 * Feeds isUtf8 byte strings at each edge of well-formed UTF-8, the first and last valid sequence
 * of each length and around the surrogates, next to ill-formed neighbours: overlong forms,
 * surrogates, values past the last character, bad lead bytes, stray continuations and cut short
 * sequences. Each row carries its own label, which is printed when it fails.
 */
#include "Platform/Foundation/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Bytes of a test case, NUL included.
template<std::size_t N>
std::string utf8Bytes(const char (&bytes)[N])
{
    // N - 1 drops only the array's terminating NUL, so a NUL written inside the literal is kept:
    // "a\0z" gives three bytes.
    return std::string(bytes, N - 1);
}

// The edges of the Unicode standard's table of well-formed byte sequences,
// each with the ill-formed bytes just past it.
TEST(Utf8Test, AcceptsExactlyTheWellFormedSequences)
{
    const struct {
        const char* what;
        std::string bytes;
        bool wellFormed;
    } cases[] = {
        { "empty", "", true },
        { "ASCII and NUL", utf8Bytes("a\0z"), true },
        { "U+0080, the first two-byte character", "\xC2\x80", true },
        { "U+07FF", "\xDF\xBF", true },
        { "U+0800, the first three-byte character", "\xE0\xA0\x80", true },
        { "U+D7FF, below the surrogates", "\xED\x9F\xBF", true },
        { "U+E000, above the surrogates", "\xEE\x80\x80", true },
        { "U+FFFF", "\xEF\xBF\xBF", true },
        { "U+10000, the first four-byte character", "\xF0\x90\x80\x80", true },
        { "U+10FFFF, the last character", "\xF4\x8F\xBF\xBF", true },
        { "Chinese and an emoji", "中文😀", true },
        { "overlong NUL C0 80", "\xC0\x80", false },
        { "overlong C1 BF (U+007F)", "\xC1\xBF", false },
        { "overlong E0 80 80 (NUL)", "\xE0\x80\x80", false },
        { "overlong E0 9F BF (U+07FF)", "\xE0\x9F\xBF", false },
        { "overlong F0 80 80 80 (NUL)", "\xF0\x80\x80\x80", false },
        { "overlong F0 8F BF BF (U+FFFF)", "\xF0\x8F\xBF\xBF", false },
        { "surrogate U+D800", "\xED\xA0\x80", false },
        { "surrogate U+DFFF", "\xED\xBF\xBF", false },
        { "a surrogate pair written as two characters", "\xED\xA0\xBD\xED\xB8\x80", false },
        { "U+110000, past the last character", "\xF4\x90\x80\x80", false },
        { "lead F5", "\xF5\x80\x80\x80", false },
        { "lead F8 (a five-byte form)", "\xF8\x88\x80\x80\x80", false },
        { "lead FF", "\xFF", false },
        { "a stray continuation byte", "a\x80", false },
        { "a three-byte character cut short", "\xE4\xB8", false },
        { "a four-byte character cut short at the end", "ok\xF0\x9F\x98", false },
        { "a lead byte followed by ASCII", "\xC3" "A", false },
    };
    // An empty string counts as well-formed, and an embedded NUL is accepted as ordinary ASCII.
    for (const auto& c : cases)
        EXPECT_EQ(foundation::isUtf8(c.bytes), c.wellFormed) << c.what;
}

} // namespace

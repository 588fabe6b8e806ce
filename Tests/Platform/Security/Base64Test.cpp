/*
 * Checks base64 encoding and decoding against standard vectors, a round trip of every byte value
 * without line breaks, the "+" and "/" characters, and refusal of malformed text.
 */
#include "Platform/Security/Base64.h"

#include <gtest/gtest.h>

using namespace security;

TEST(Base64Test, Rfc4648Vectors)
{
    const std::pair<std::string, std::string> cases[] = {
        { "", "" },         { "f", "Zg==" },        { "fo", "Zm8=" },         { "foo", "Zm9v" },
        { "foob", "Zm9vYg==" }, { "fooba", "Zm9vYmE=" }, { "foobar", "Zm9vYmFy" },
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(base64Encode(plain), encoded);
        EXPECT_EQ(base64Decode(encoded), plain) << encoded;
    }
}

TEST(Base64Test, EveryByteValueRoundTripsWithoutLineBreaks)
{
    std::string bytes;
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    const std::string encoded = base64Encode(bytes);
    // 768 bytes make 256 groups of three, so 1024 characters; the +2 rounds a partial group up.
    EXPECT_EQ(encoded.size(), 4 * ((bytes.size() + 2) / 3));
    EXPECT_EQ(encoded.find('\n'), std::string::npos);
    EXPECT_EQ(base64Decode(encoded), bytes);
}

TEST(Base64Test, UsesTheStandardAlphabetForTheHighValues)
{
    // These three bytes split into four six-bit groups of 62 and 63, the two values the standard
    // and URL-safe alphabets write differently.
    EXPECT_EQ(base64Encode("\xfb\xff\xbf"), "+/+/");
    EXPECT_EQ(base64Decode("+/+/"), "\xfb\xff\xbf");
}

TEST(Base64Test, MalformedTextIsRefused)
{
    const char* cases[] = {
        "Zg=",       // not a multiple of 4
        "Zm9v\n",    // line break
        "Zm$v",      // outside the alphabet
        "Zm-v",      // URL-safe alphabet
        "Z===",      // too much padding
        "====",
        "Zg==Zg==",  // padding in the middle
        "=Zm9",
    };
    // Each malformed text must give an empty result rather than partly decoded bytes.
    for (const char* text : cases)
        EXPECT_FALSE(base64Decode(text).has_value()) << text;
}

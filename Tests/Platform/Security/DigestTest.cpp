/*
 * Checks the MD5, SHA-1 and HMAC-SHA-1 helpers against known vectors, comparing both the lowercase
 * hex form and the raw bytes, which fromHex rebuilds from the expected hex. Further cases cover
 * embedded zero bytes, empty keys and messages, and hexLower on its own.
 */
#include "Platform/Security/Digest.h"
#include "Tests/Platform/Security/TestBytes.h"

#include <gtest/gtest.h>

using namespace security;
using securitytest::fromHex;
using securitytest::repeated;

TEST(DigestTest, Md5KnownVectors)
{
    struct Case {
        std::string input;
        std::string hex;
    };
    const Case cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6" },
        // UTF-8 bytes of Chinese text, as the request signature hashes them.
        { "校园生活，欢迎你！", "5245deaf62dde2ec66fa547c1d6ba264" },
    };
    // Hex and raw forms are checked against the same expected hex, so the raw digest is that hex
    // parsed back into bytes.
    for (const auto& c : cases) {
        EXPECT_EQ(md5Hex(c.input), c.hex) << c.input;
        EXPECT_EQ(md5Raw(c.input), fromHex(c.hex)) << c.input;
    }
}

TEST(DigestTest, Md5HexIsLowerCaseAndRawIsSixteenBytes)
{
    const std::string hex = md5Hex("abc");
    EXPECT_EQ(hex, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5Raw("abc").size(), 16u);
}

TEST(DigestTest, Md5HashesEmbeddedZeroBytes)
{
    const std::string withZero("a\0b", 3);
    // The length-3 constructor keeps the zero byte, so the digest must differ both from "a" and
    // from "ab".
    EXPECT_NE(md5Hex(withZero), md5Hex("a"));
    EXPECT_NE(md5Hex(withZero), md5Hex("ab"));
}

TEST(DigestTest, Sha1KnownVector)
{
    EXPECT_EQ(sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(sha1Raw("abc"), fromHex("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
}

TEST(DigestTest, HmacSha1Rfc2202Vectors)
{
    struct Case {
        std::string key;
        std::string data;
        std::string hex;
    };
    const Case cases[] = {
        { repeated(0x0b, 20), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00" },
        { "Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79" },
        { repeated(0xaa, 20), repeated(0xdd, 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3" },
        { fromHex("0102030405060708090a0b0c0d0e0f10111213141516171819"), repeated(0xcd, 50),
          "4c9007f4026250c6bc8414f9bf50c86c2d7235da" },
        { repeated(0x0c, 20), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04" },
        { repeated(0xaa, 80), "Test Using Larger Than Block-Size Key - Hash Key First",
          "aa4ae5e15272d00e95705637ce8a3b55ed402112" },
        { repeated(0xaa, 80), "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
          "e8e99d0f45237d786d6bbaa7965c7808bbff1a91" },
    };
    // The 80-byte keys exceed SHA-1's 64-byte block, so HMAC hashes them before use; the shorter
    // keys are padded to the block instead.
    for (const auto& c : cases) {
        const std::string mac = hmacSha1(c.key, c.data);
        // A SHA-1 MAC is 20 raw bytes whatever the key and data lengths.
        EXPECT_EQ(mac.size(), 20u);
        EXPECT_EQ(hexLower(mac), c.hex) << c.data;
    }
}

TEST(DigestTest, HmacSha1AcceptsEmptyKeyAndMessage)
{
    // Computed independently at authoring time.
    EXPECT_EQ(hexLower(hmacSha1("", "")), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d");
    // A one-byte key with an empty message still yields a full 20-byte MAC.
    EXPECT_EQ(hmacSha1("k", "").size(), 20u);
}

TEST(DigestTest, HexLowerCoversEveryNibble)
{
    // Covers digits and letters in both nibbles, and leading zeros that must not be dropped.
    EXPECT_EQ(hexLower(fromHex("00ff10a9")), "00ff10a9");
    EXPECT_EQ(hexLower(""), "");
}

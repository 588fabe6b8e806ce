/*
 * Checks the AES-128 helpers against a published single-block vector, against CBC rebuilt by hand
 * from single ECB blocks with a zero IV, and for refusal of keys other than 16 bytes and of inputs
 * that are not whole blocks. Results are compared directly or tested for being empty.
 */
#include "Platform/Security/Aes.h"
#include "Tests/Platform/Security/TestBytes.h"

#include <gtest/gtest.h>

using namespace security;
using securitytest::fromHex;

namespace {

const std::string kFipsKey = fromHex("000102030405060708090a0b0c0d0e0f");
const std::string kFipsPlain = fromHex("00112233445566778899aabbccddeeff");
const std::string kFipsCipher = fromHex("69c4e0d86a7b0430d8cdb78070b4c55a");

// XORs b into a copy of a byte by byte; b must be at least as long as a.
std::string xorBlocks(std::string a, const std::string& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<char>(a[i] ^ b[i]);
    return a;
}

} // namespace

TEST(AesTest, Fips197AppendixC1)
{
    EXPECT_EQ(aes128EcbEncryptBlock(kFipsKey, kFipsPlain), kFipsCipher);
    // With a zero IV the first CBC block is the plain block cipher.
    EXPECT_EQ(aes128CbcEncrypt(kFipsKey, kFipsPlain), kFipsCipher);
    EXPECT_EQ(aes128CbcDecrypt(kFipsKey, kFipsCipher), kFipsPlain);
}

TEST(AesTest, CbcChainMatchesEcbWithXorAndZeroIv)
{
    const std::string key = "0123456789abcdef";
    const std::string plain = "first block 16by" "second block 16b" "third block 16by";
    // Three 16-character literals joined at compile time, so exactly three blocks.
    ASSERT_EQ(plain.size(), 48u);

    std::string expected;
    // The zero IV; each plain block is XORed with the previous cipher block before encryption.
    std::string previous(16, '\0');
    for (size_t offset = 0; offset < plain.size(); offset += 16) {
        // By hand: C1 = E(P1 xor 0), C2 = E(P2 xor C1), C3 = E(P3 xor C2).
        const auto block = aes128EcbEncryptBlock(key, xorBlocks(plain.substr(offset, 16), previous));
        ASSERT_TRUE(block);
        expected += *block;
        previous = *block;
    }

    const auto cipher = aes128CbcEncrypt(key, plain);
    ASSERT_TRUE(cipher);
    EXPECT_EQ(*cipher, expected); // exactly three blocks: no padding block added
    EXPECT_EQ(aes128CbcDecrypt(key, *cipher), plain);
}

TEST(AesTest, RefusesPartialBlocksAndWrongKeys)
{
    const std::string key(16, 'k');
    // Inputs of 15, 17 and 33 bytes are not multiples of 16; keys of 15 and 32 bytes are not
    // 16-byte AES-128 keys.
    const std::pair<std::string, std::string> refused[] = {
        { key, std::string(15, 'a') },
        { key, std::string(17, 'a') },
        { key, std::string(33, 'a') },
        { std::string(15, 'k'), std::string(16, 'a') },
        { std::string(32, 'k'), std::string(16, 'a') },
    };
    for (const auto& [k, input] : refused) {
        EXPECT_FALSE(aes128CbcEncrypt(k, input)) << k.size() << "/" << input.size();
        EXPECT_FALSE(aes128CbcDecrypt(k, input)) << k.size() << "/" << input.size();
    }
    // The single-block function takes exactly 16 bytes, so two blocks are refused.
    EXPECT_FALSE(aes128EcbEncryptBlock(key, std::string(32, 'a')));
}

TEST(AesTest, EmptyInputIsZeroBlocks)
{
    // Empty plaintext gives empty ciphertext, with no padding block.
    EXPECT_EQ(aes128CbcEncrypt(std::string(16, 'k'), ""), "");
}

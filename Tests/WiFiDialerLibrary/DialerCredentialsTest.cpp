/*
 * Checks the dialer's credential building blocks against fixed expected bytes. These are the
 * 32-byte device header built from the system, app and model texts, the padded credential block
 * with its MD5 trailer, the chained AES encryption, the phase-1 key drawn from the seeded
 * generator, and the PC dialer code with its login payload. Each test either pins the environment
 * hooks through the fixture or passes explicit inputs, so every expected string follows from the
 * inputs alone.
 */
#include "Tests/WiFiDialerLibrary/DialerTestSupport.h"

#include "WiFiDialerLibrary/CredentialBlock.h"
#include "WiFiDialerLibrary/DeviceHeader.h"
#include "WiFiDialerLibrary/DialerCipher.h"
#include "WiFiDialerLibrary/DialerEnvironment.h"
#include "WiFiDialerLibrary/PcDialerCode.h"

#include "Platform/Security/Aes.h"
#include "Platform/Security/Digest.h"

#include <gtest/gtest.h>

using namespace dialer;

namespace {

class DialerCredentialsTest : public dialertest::DialerTest {};

// Turns each pair of hex digits into one byte; an odd final digit is dropped.
std::string fromHex(const std::string& hex)
{
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return out;
}

TEST_F(DialerCredentialsTest, DeviceHeader)
{
    struct Case {
        std::string system, app;
        std::optional<std::string> model;
        std::string header;
    };
    // The expected header is laid out as follows: I, then up to seven system-version digits with
    // the dots removed and padded with '_', then Z, then three app-version digits padded with '0',
    // then the model cut to ten characters and padded with '0' to twenty. A missing model becomes
    // UNKOWN. For example, 10.3.3 gives 1033___, and 12.3.4 gives 123.
    const std::vector<Case> cases = {
        { "8.3", "2.0", "iPhone", "I83_____Z200iPhone00000000000000" },
        { "10.3.3", "2.0.1", "iPod touch", "I1033___Z201iPod touch0000000000" },
        { "123456", "12.3.4", "iPhone12,345", "I123456_Z123iPhone12,30000000000" },
        { "1234567.8", "2", std::nullopt, "I1234567Z200UNKOWN00000000000000" },
        { "", "", "", "I_______Z00000000000000000000000" },
    };
    for (const auto& c : cases) {
        const auto header = deviceHeader(c.system, c.app, c.model);
        EXPECT_EQ(header, c.header) << c.system << " " << c.app;
        // Every case, including all-empty input, must come out at exactly 1 + 7 + 1 + 3 + 20 = 32
        // bytes.
        EXPECT_EQ(header.size(), 32u);
    }
}

TEST_F(DialerCredentialsTest, DeviceHeaderFromTheEnvironment)
{
    fixEnvironment();
    EXPECT_EQ(deviceHeader(), "I83_____Z200iPhone00000000000000");
}

TEST_F(DialerCredentialsTest, CredentialBlockLengthsAndPadding)
{
    const IPv4Bytes address { 10, 1, 2, 3 };
    // The name is 35 bytes and the password 4, 5 or 6. The block is total + 24 bytes: two length
    // bytes, 5 address bytes, a digest length byte and a 16-byte digest. So 63, 64 and 65 bytes
    // round up to 64, 64 and 80.
    for (std::size_t total : { 39u, 40u, 41u }) {
        const std::string name(32 + 3, 'n');
        const std::string password(total - name.size(), 'p');
        const auto padded = paddedCredentialBlock(name, password, address);
        const std::size_t expectedSize = total == 41 ? 80 : 64;
        ASSERT_EQ(padded.size(), expectedSize) << total;

        // Read the block back field by field.
        std::size_t at = 0;
        EXPECT_EQ(static_cast<unsigned char>(padded[at++]), name.size());
        EXPECT_EQ(padded.substr(at, name.size()), name);
        at += name.size();
        EXPECT_EQ(static_cast<unsigned char>(padded[at++]), password.size());
        EXPECT_EQ(padded.substr(at, password.size()), password);
        at += password.size();
        EXPECT_EQ(padded.substr(at, 5), std::string("\x04\x0a\x01\x02\x03", 5));
        at += 5;
        EXPECT_EQ(static_cast<unsigned char>(padded[at++]), 16);
        // The digest covers everything before its own length byte: both length-prefixed fields and
        // the 5 address bytes, which is total + 7 bytes.
        EXPECT_EQ(padded.substr(at, 16), security::md5Raw(padded.substr(0, total + 7)));
        at += 16;
        ASSERT_EQ(at, total + 24);
        const std::string padding = padded.substr(at);
        // The first padding byte counts the zeros after it. A single padding byte is a lone 0,
        // fifteen padding bytes are 0x0e followed by fourteen zeros, and an exact multiple of 16
        // gets no padding.
        const std::string expectedPadding = total == 40 ? std::string()
            : total == 39                                ? std::string(1, '\0')
                                                         : std::string(1, '\x0e') + std::string(14, '\0');
        EXPECT_EQ(padding, expectedPadding) << total;
    }
}

TEST_F(DialerCredentialsTest, LargestDialFitsOneAttribute)
{
    const std::string header(32, 'h');
    // A 132-byte name and an 84-byte password make 216 + 24 = 240 bytes. That is already a
    // multiple of 16 and within a 253-byte attribute value. One more name byte gives 241, which
    // pads to 256.
    const auto largest = paddedCredentialBlock(header + std::string(100, 'a'), std::string(84, 'p'), {});
    EXPECT_EQ(largest.size(), 240u);
    EXPECT_LE(largest.size(), 253u);
    const auto tooLarge = paddedCredentialBlock(header + std::string(101, 'a'), std::string(84, 'p'), {});
    EXPECT_EQ(tooLarge.size(), 256u) << "185 bytes no longer fit an attribute";
}

TEST_F(DialerCredentialsTest, CipherVectorAndChain)
{
    const auto key = fromHex("000102030405060708090a0b0c0d0e0f");
    const auto plain = fromHex("00112233445566778899aabbccddeeff");
    EXPECT_EQ(security::hexLower(*encryptCredentials(key, plain)), "691f40f880bf48bf793a4bd923d220f5");

    // Three blocks: each ciphertext block is ECB(previous ciphertext XOR plaintext).
    std::string chainPlain;
    for (int i = 0; i < 48; ++i)
        chainPlain += static_cast<char>(i * 7);
    const auto cipher = *encryptCredentials(key, chainPlain);
    ASSERT_EQ(cipher.size(), 48u);
    // The chain starts from sixteen zero bytes, so the first expected block is plain ECB of the
    // first plaintext block.
    std::string previous(16, '\0');
    for (int block = 0; block < 3; ++block) {
        std::string mixed = chainPlain.substr(block * 16, 16);
        for (int i = 0; i < 16; ++i)
            mixed[i] ^= previous[i];
        const auto expected = *security::aes128EcbEncryptBlock(key, mixed);
        EXPECT_EQ(cipher.substr(block * 16, 16), expected) << block;
        previous = expected;
    }
    // A 15-byte key or a 17-byte input yields no result at all.
    EXPECT_FALSE(encryptCredentials(std::string(15, 'k'), plain));
    EXPECT_FALSE(encryptCredentials(key, std::string(17, 'p')));
}

TEST_F(DialerCredentialsTest, Phase1KeyFromTheSeededGenerator)
{
    unsigned seeded = 0;
    auto& env = DialerEnvironment::current();
    // The test expects only the seconds of the time of day (1450000000) as the seed, not the
    // microseconds.
    env.timeOfDay = [] { return TimeOfDay { 1450000000, 5 }; };
    env.seedRandom = [&seeded](unsigned seed) { seeded = seed; };
    env.nextRandom = [] { return 1000L; };   // 1000 % 128 = 104
    // With every draw returning 1000, the expected key is the MD5 of the sixteen bytes 104 through
    // 119, so byte i is 104 + i.
    std::string bytes;
    for (int i = 0; i < 16; ++i)
        bytes += static_cast<char>(104 + i);
    EXPECT_EQ(phase1Key(), security::md5Raw(bytes));
    EXPECT_EQ(seeded, 1450000000u);
}

TEST_F(DialerCredentialsTest, PcDialerCodeCheck)
{
    struct Case {
        std::optional<std::string> text;
        bool valid;
    };
    // A valid code has at least 18 hex digits, in either case, read as nine bytes whose last byte
    // equals the XOR of the first eight. For example, 01 through 08 XOR to 08.
    const std::vector<Case> cases = {
        { std::nullopt, false },
        { "01020304050607080", false },        // 17 characters
        { "010203040506070808", true },
        { "010203040506070808zz", true },      // characters after the 18th are ignored
        { "01020304050607g808", false },
        { "010203040506070809", false },       // wrong check byte
        { "ABcdef000000000000", false },
        { "ABcdEF000000000089", true },        // ab ^ cd ^ ef = 89, either case
    };
    for (const auto& c : cases)
        EXPECT_EQ(checkPcDialerCode(c.text).has_value(), c.valid) << c.text.value_or("nil");
    const auto bytes = *checkPcDialerCode(std::string("010203040506070808"));
    // The nine bytes come back in order, check byte included.
    EXPECT_EQ(bytes, (PcCode { 1, 2, 3, 4, 5, 6, 7, 8, 8 }));
}

TEST_F(DialerCredentialsTest, PcLoginPayloadBytes)
{
    const PcCode code { 0x11, 2, 3, 4, 5, 6, 7, 8, 0x18 };
    const auto payload = pcLoginPayload("ab", "c", code);
    const std::string expected("\x11\x02\x03\x04\x05\x06\x07\x08\x18" "\x00" "\x70\x73" "\x11" "\x72", 14);
    EXPECT_EQ(payload, expected);
    // The payload length is the name and password lengths (2 and 1) plus eleven fixed bytes; the
    // nine code bytes open it.
    EXPECT_EQ(payload.size(), 2u + 1u + 11u);
}

} // namespace

/*
 * Exercises DialerPacket and AttributeCursor on their own. Requests are built with
 * appendAttribute, setValue and addAttribute under the 4096-byte packet and 253-byte value limits.
 * Received datagrams are walked when their length fields or attribute lengths lie, and vendor data
 * and 32-bit numbers are read. Authenticators and request-tag text are also checked. Local helpers
 * build raw datagrams and attributes byte by byte, and walkTypes follows the cursor chain, so each
 * case states the attribute types a walk must yield before it stops.
 */
#include "Tests/WiFiDialerLibrary/DialerTestSupport.h"

#include "WiFiDialerLibrary/DialerCipher.h"
#include "WiFiDialerLibrary/DialerEnvironment.h"
#include "WiFiDialerLibrary/DialerPacket.h"

#include "Platform/Security/Digest.h"

#include <gtest/gtest.h>

using namespace dialer;

namespace {

class DialerPacketTest : public dialertest::DialerTest {};

// A received datagram from raw bytes: header with the given length field, then body.
std::string datagram(std::uint8_t code, std::size_t lengthField, const std::string& body)
{
    // Identifier and authenticator stay zero. The length field goes big-endian into bytes 2 and 3
    // regardless of the body appended, so cases can make it lie.
    std::string d(20, '\0');
    d[0] = static_cast<char>(code);
    d[2] = static_cast<char>(lengthField >> 8);
    d[3] = static_cast<char>(lengthField & 0xff);
    return d + body;
}

std::string attribute(std::uint8_t type, const std::string& value)
{
    // The length byte counts the type and length bytes too, so a 4-byte value gets 6.
    return std::string(1, static_cast<char>(type)) + static_cast<char>(value.size() + 2) + value;
}

std::vector<int> walkTypes(const DialerPacket& packet)
{
    std::vector<int> types;
    // Follows next() until the cursor converts to false, collecting each type on the way.
    for (auto c = packet.firstAttribute(); c; c = c.next())
        types.push_back(c.type());
    return types;
}

TEST_F(DialerPacketTest, FreshPacketHasHeaderOnly)
{
    auto packet = DialerPacket::create(kCodeRequest, 1);
    // A new packet is the 20-byte header alone, with the given code and identifier.
    EXPECT_EQ(packet.length(), 20);
    EXPECT_EQ(packet.code(), 1);
    EXPECT_EQ(packet.identifier(), 1);
    EXPECT_FALSE(packet.firstAttribute());
}

TEST_F(DialerPacketTest, TextValueWithCountZero)
{
    auto packet = DialerPacket::create(kCodeRequest, 1);
    auto cursor = packet.appendAttribute(kAttrRequestTag);
    ASSERT_TRUE(cursor);
    // A count of 0 makes setValue take the text's own length. So abc gives 2 + 3 = 5 bytes and a
    // packet length of 25.
    EXPECT_EQ(packet.length(), 20) << "the length waits for the value";
    ASSERT_TRUE(packet.setValue(cursor, "abc", 0));
    EXPECT_EQ(packet.length(), 25);
    EXPECT_EQ(packet.bytes().substr(20), std::string("\x2c\x05" "abc", 5));
}

TEST_F(DialerPacketTest, PacketLimits)
{
    // Fill to 4094: fifteen 255-byte attributes and one of 249.
    auto packet = DialerPacket::create(kCodeRequest, 1);
    // Fifteen attributes of 255 bytes plus the header make 3845, and a 247-byte value adds 249 to
    // reach 4094.
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(packet.addAttribute(99, std::string(253, 'x')));
    ASSERT_TRUE(packet.addAttribute(99, std::string(247, 'x')));
    ASSERT_EQ(packet.length(), 4094);

    auto fits = packet;
    ASSERT_TRUE(fits.addAttribute(98, ""));
    // An empty value needs only its 2-byte header, which lands exactly on 4096; its length byte 2
    // is the last byte.
    EXPECT_EQ(fits.length(), 4096);
    EXPECT_EQ(static_cast<unsigned char>(fits.bytes()[4095]), 2);

    auto oneByte = packet;
    EXPECT_FALSE(oneByte.addAttribute(98, "y")) << "4094 + 1 + 2 passes 4096";
    // A refused add leaves the length as it was.
    EXPECT_EQ(oneByte.length(), 4094);

    EXPECT_FALSE(fits.appendAttribute(96)) << "no append at 4095 or more";

    // A packet at exactly 4095.
    auto at4095 = DialerPacket::create(kCodeRequest, 1);
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(at4095.addAttribute(99, std::string(253, 'x')));
    ASSERT_TRUE(at4095.addAttribute(99, std::string(248, 'x')));
    ASSERT_EQ(at4095.length(), 4095);
    // At 4095, neither an append nor an empty add fits, since any attribute needs at least 2
    // bytes.
    EXPECT_FALSE(at4095.appendAttribute(98));
    EXPECT_FALSE(at4095.addAttribute(98, ""));
    EXPECT_EQ(at4095.length(), 4095);
}

TEST_F(DialerPacketTest, ValueSizeLimit)
{
    auto packet = DialerPacket::create(kCodeRequest, 1);
    // A 254-byte value would need a length byte of 256, so it is refused with no change; 253 gives
    // the largest length byte, 255.
    EXPECT_FALSE(packet.addAttribute(1, std::string(254, 'v')));
    EXPECT_EQ(packet.length(), 20);
    ASSERT_TRUE(packet.addAttribute(1, std::string(253, 'v')));
    EXPECT_EQ(packet.length(), 20 + 255);
    EXPECT_EQ(static_cast<unsigned char>(packet.bytes()[21]), 255);
}

TEST_F(DialerPacketTest, RefusedSetValueCases)
{
    auto packet = DialerPacket::create(kCodeRequest, 1);
    // A null cursor or a null byte pointer is refused. The attribute appended for the second call
    // is not counted in the length.
    EXPECT_FALSE(packet.setValue(AttributeCursor(), "abc", 3)) << "cursor on none";
    EXPECT_FALSE(packet.setValue(packet.appendAttribute(1), nullptr, 3)) << "no bytes";
    EXPECT_EQ(packet.length(), 20);
}

TEST_F(DialerPacketTest, HostileAnswers)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int> types;
    };
    const std::string a1 = attribute(18, std::string(18, 'c'));   // 20 bytes
    const std::string a2 = attribute(27, std::string(4, '\1'));    // 6 bytes
    // a1 and a2 make the well-formed datagram 20 + 26 = 46 bytes. The walk stops at the shorter of
    // the length field and the bytes received. It also stops at any attribute whose length byte is
    // below 2 or runs past that end. It yields nothing when fewer than 20 bytes arrive or the
    // length field is under 20.
    const std::vector<Case> cases = {
        { "well formed", datagram(3, 46, a1 + a2), { 18, 27 } },
        { "length field claims more than arrived", datagram(3, 60, a1), { 18 } },
        { "length field claims less than arrived", datagram(3, 40, a1 + a2), { 18 } },
        { "length byte 0 ends the walk", datagram(3, 46, a1 + std::string("\x1b\x00\x01\x01\x01\x01", 6)), { 18 } },
        { "length byte 1 ends the walk", datagram(3, 46, a1 + std::string("\x1b\x01\x01\x01\x01\x01", 6)), { 18 } },
        { "overrunning attribute", datagram(3, 46, a1 + std::string("\x1b\x09\x01\x01\x01\x01", 6)), { 18 } },
        { "first attribute overruns", datagram(3, 26, std::string("\x12\x30\x01\x01\x01\x01", 6)), {} },
        { "lone type byte", datagram(3, 21, "\x12"), {} },
        { "shorter than a header", std::string("\x03\x01\x00\x14\x00", 5), {} },
        { "length field below 20", datagram(3, 10, a1), {} },
    };
    for (const auto& c : cases) {
        const auto packet = DialerPacket::received(c.bytes);
        EXPECT_EQ(walkTypes(packet), c.types) << c.name;
    }
}

TEST_F(DialerPacketTest, ShortValuesForTheirReading)
{
    // Vendor data is the value after its first six bytes: five value bytes are refused, and
    // 123456ab gives ab. A number needs four value bytes read big-endian, so 00 00 01 00 is 256.
    const std::string body = attribute(26, "vendr") + attribute(27, "\x01\x02\x03") + attribute(26, "123456ab")
        + attribute(85, std::string("\x00\x00\x01\x00", 4));
    const auto packet = DialerPacket::received(datagram(2, 20 + body.size(), body));
    auto vendorShort = packet.firstAttribute();
    EXPECT_FALSE(vendorShort.vendorData()) << "length byte 7 is too short for vendor data";
    auto numberShort = vendorShort.next();
    EXPECT_FALSE(numberShort.number32()) << "length byte 5 is too short for a number";
    auto vendor = numberShort.next();
    ASSERT_TRUE(vendor.vendorData());
    EXPECT_EQ(*vendor.vendorData(), "ab");
    auto number = vendor.next();
    ASSERT_TRUE(number.number32());
    EXPECT_EQ(*number.number32(), 256u);
    EXPECT_FALSE(number.next());
    // find(85) lands on the same offset as the walk, and an absent type gives a null cursor.
    EXPECT_EQ(packet.find(85).offset(), number.offset());
    EXPECT_FALSE(packet.find(18));

    // A default cursor points at nothing: type 0, no value and no number.
    const AttributeCursor none;
    EXPECT_EQ(none.type(), 0);
    EXPECT_FALSE(none.value());
    EXPECT_FALSE(none.number32());
}

TEST_F(DialerPacketTest, AnswerLongerThanTheBufferIsCut)
{
    // A datagram longer than the 4096-byte buffer keeps only its first 4096 bytes.
    const auto packet = DialerPacket::received(std::string(5000, '\x01'));
    EXPECT_EQ(packet.receivedCount(), 4096u);
}

TEST_F(DialerPacketTest, RequestAuthenticator)
{
    fixEnvironment();
    auto packet = DialerPacket::create(kCodeRequest, 1);
    // A new request's authenticator is the MD5 of host:seconds:microseconds, and the fixed
    // environment makes that h:1:2.
    EXPECT_EQ(std::string(packet.authenticator()), security::md5Raw("h:1:2"));

    auto& env = DialerEnvironment::current();
    // A 300-character host name is cut to its first 205 characters before hashing.
    env.hostName = [] { return std::string(300, 'n'); };
    env.timeOfDay = [] { return TimeOfDay { 1450000000, 999999 }; };
    auto longHost = DialerPacket::create(kCodeRequest, 1);
    EXPECT_EQ(std::string(longHost.authenticator()), security::md5Raw(std::string(205, 'n') + ":1450000000:999999"));
}

TEST_F(DialerPacketTest, SendingRulesForCodes21And4)
{
    fixEnvironment();
    // The PC-login packet gets the usual MD5 authenticator at creation; only zeroAuthenticator,
    // called at sending, clears it.
    auto pc = DialerPacket::create(kCodePcLogin, 2);
    EXPECT_EQ(std::string(pc.authenticator()), security::md5Raw("h:1:2")) << "zeroed only at sending";
    pc.zeroAuthenticator();
    EXPECT_EQ(std::string(pc.authenticator()), std::string(16, '\0'));

    auto four = DialerPacket::create(kCodeSecretSigned, 7);
    four.addAttribute(31, "abc");
    // Signing hashes the packet bytes with the authenticator zeroed, followed by the secret, and
    // stores the digest there. The length stays 20 + 5 for the one attribute.
    four.signWithSecret("secret7");
    std::string expected(four.bytes());
    expected.replace(4, 16, std::string(16, '\0'));
    EXPECT_EQ(std::string(four.authenticator()), security::md5Raw(expected + "secret7"));
    EXPECT_EQ(four.length(), 25) << "the secret is not sent";
}

TEST_F(DialerPacketTest, RequestTagText)
{
    // Expected text is lowercase hex right-aligned in six columns with spaces. Longer numbers keep
    // every digit, so 0x1234567 gives seven characters, and 6699 (0x1a2b) gets two leading spaces.
    const std::vector<std::pair<long, std::string>> cases = {
        { 0, "     0" },
        { 6699, "  1a2b" },
        { 0xabcdef, "abcdef" },
        { 0x1234567, "1234567" },
        { 2147483647, "7fffffff" },
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(requestTagText(number), text) << number;
}

} // namespace

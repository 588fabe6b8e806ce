/*
 * Writes requests into, and reads answers out of, the fixed 4096-byte buffer of DialerPacket.
 * Building goes create, then appendAttribute and setValue (or addAttribute) in order. Each value
 * lands at the current end and the length field grows with it; for built packets the length
 * doubles as m_received. Reading goes through AttributeCursor, whose calls check an attribute
 * against end(), the smaller of the length field and the received count, before touching its
 * bytes.
 */
#include "WiFiDialerLibrary/DialerPacket.h"

#include "WiFiDialerLibrary/DialerEnvironment.h"

#include "Platform/Security/Digest.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace dialer {

std::string requestAuthenticator(std::string_view hostName, long seconds, unsigned microseconds)
{
    // Example: host "pc", 12 seconds and 345 microseconds hash the text "pc:12:345".
    std::string text(hostName.substr(0, 205));
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, ":%ld:%u", seconds, microseconds);
    text += stamp;
    return security::md5Raw(text);
}

DialerPacket DialerPacket::create(std::uint8_t code, std::uint8_t identifier)
{
    DialerPacket packet;
    packet.m_bytes[0] = code;
    packet.m_bytes[1] = identifier;
    // The length starts at the 20-byte header, and attributes grow it from there.
    packet.setLength(kHeaderSize);
    auto& env = DialerEnvironment::current();
    const auto time = env.timeOfDay();
    packet.setAuthenticator(requestAuthenticator(env.hostName(), time.seconds, time.microseconds));
    return packet;
}

DialerPacket DialerPacket::received(std::string_view bytes)
{
    DialerPacket packet;
    // m_received records how many bytes really arrived, and end() uses it to bound every attribute
    // walk.
    const auto count = std::min(bytes.size(), kPacketCapacity);
    std::memcpy(packet.m_bytes.data(), bytes.data(), count);
    packet.m_received = count;
    return packet;
}

void DialerPacket::setLength(std::size_t length)
{
    m_bytes[2] = static_cast<std::uint8_t>((length >> 8) & 0xff);
    m_bytes[3] = static_cast<std::uint8_t>(length & 0xff);
    // Setting the length also sets m_received, so a built packet reads back through the same
    // cursor checks as a received one.
    m_received = length;
}

std::string_view DialerPacket::bytes() const
{
    // The clamp is needed because a received length field may claim up to 65535 bytes.
    return { reinterpret_cast<const char*>(m_bytes.data()), std::min<std::size_t>(length(), kPacketCapacity) };
}

std::string_view DialerPacket::authenticator() const
{
    return { reinterpret_cast<const char*>(m_bytes.data()) + kAuthenticatorOffset, kAuthenticatorSize };
}

void DialerPacket::setAuthenticator(std::string_view sixteenBytes)
{
    // Cleared first, so a digest shorter than 16 bytes leaves zeros behind it.
    std::memset(m_bytes.data() + kAuthenticatorOffset, 0, kAuthenticatorSize);
    std::memcpy(m_bytes.data() + kAuthenticatorOffset, sixteenBytes.data(),
                std::min(sixteenBytes.size(), kAuthenticatorSize));
}

void DialerPacket::zeroAuthenticator()
{
    std::memset(m_bytes.data() + kAuthenticatorOffset, 0, kAuthenticatorSize);
}

void DialerPacket::signWithSecret(std::string_view secret)
{
    zeroAuthenticator();
    std::string signedBytes(bytes());
    signedBytes += secret;
    setAuthenticator(security::md5Raw(signedBytes));
}

AttributeCursor DialerPacket::appendAttribute(std::uint8_t type)
{
    const std::size_t offset = length();
    // Leaves room for at least the type and length bytes. Only the type byte is written here; the
    // length field does not grow until setValue runs.
    if (offset >= kPacketCapacity - 1)
        return {};
    m_bytes[offset] = type;
    return AttributeCursor(this, static_cast<std::uint16_t>(offset));
}

bool DialerPacket::setValue(const AttributeCursor& cursor, const void* data, std::size_t count)
{
    if (!cursor.isValid() || data == nullptr)
        return false;
    // A count of 0 reads data as NUL-terminated text, so a binary value must pass its real size.
    if (count == 0)
        count = std::strlen(static_cast<const char*>(data));
    const std::size_t offset = cursor.offset();
    // The value goes behind the attribute that was appended last, which sits at the end.
    if (offset != length())
        return false;
    // The length byte also counts the type and length bytes, so a 253-byte value gives 255, the
    // most one byte holds.
    if (count > kMaxValueSize || length() + count + 2 > kPacketCapacity)
        return false;
    m_bytes[offset + 1] = static_cast<std::uint8_t>(count + 2);
    std::memcpy(m_bytes.data() + offset + 2, data, count);
    setLength(length() + count + 2);
    return true;
}

bool DialerPacket::setValue(const AttributeCursor& cursor, std::string_view value)
{
    // Handled apart because a zero count would make the other overload take strlen of the view's
    // data.
    if (value.empty()) {
        // An empty value: only the type and length bytes.
        if (!cursor.isValid() || cursor.offset() != length() || std::size_t(length()) + 2 > kPacketCapacity)
            return false;
        m_bytes[cursor.offset() + 1] = 2;
        setLength(length() + 2);
        return true;
    }
    return setValue(cursor, value.data(), value.size());
}

bool DialerPacket::addAttribute(std::uint8_t type, std::string_view value)
{
    return setValue(appendAttribute(type), value);
}

std::size_t DialerPacket::end() const
{
    return std::min<std::size_t>(length(), m_received);
}

AttributeCursor DialerPacket::firstAttribute() const
{
    // A packet with nothing past the 20-byte header has no attributes.
    if (end() <= kHeaderSize)
        return {};
    AttributeCursor first(this, static_cast<std::uint16_t>(kHeaderSize));
    // lengthByte returns 0 unless the first attribute fits before end(), so a malformed first
    // attribute leaves find and every walk with no attributes.
    return first.lengthByte() >= 2 ? first : AttributeCursor();
}

AttributeCursor DialerPacket::find(std::uint8_t type) const
{
    for (auto cursor = firstAttribute(); cursor; cursor = cursor.next()) {
        if (cursor.type() == type)
            return cursor;
    }
    return {};
}

namespace {

// An attribute counts when its two header bytes and its whole value lie
// before the end and its length byte is at least 2.
bool wellFormedAt(const DialerPacket& packet, std::size_t offset)
{
    const std::size_t end = packet.end();
    if (offset < kHeaderSize || offset + 2 > end)
        return false;
    // Example: with end 30, an attribute at offset 20 with length byte 10 fits, but one with
    // length byte 11 does not.
    const std::size_t length = packet.raw()[offset + 1];
    return length >= 2 && offset + length <= end;
}

} // namespace

AttributeCursor AttributeCursor::next() const
{
    if (!isValid() || !wellFormedAt(*m_packet, m_offset))
        return {};
    const std::size_t nextOffset = m_offset + m_packet->raw()[m_offset + 1];
    // The walk stops at the first malformed attribute, so later attributes are never reached even
    // if they are well-formed.
    if (nextOffset >= m_packet->end() || !wellFormedAt(*m_packet, nextOffset))
        return {};
    return AttributeCursor(m_packet, static_cast<std::uint16_t>(nextOffset));
}

std::uint8_t AttributeCursor::type() const
{
    // Checks only that the type byte lies before end(), not that the whole attribute fits.
    if (!isValid() || m_offset >= m_packet->end())
        return 0;
    return m_packet->raw()[m_offset];
}

std::uint8_t AttributeCursor::lengthByte() const
{
    if (!isValid() || !wellFormedAt(*m_packet, m_offset))
        return 0;
    return m_packet->raw()[m_offset + 1];
}

std::optional<std::string_view> AttributeCursor::value() const
{
    const std::size_t length = lengthByte();
    if (length < 2)
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(m_packet->raw()) + m_offset + 2, length - 2);
}

// Vendor data starts 8 bytes into the attribute, 6 into the value; a length byte of 8 gives an
// empty view.
std::optional<std::string_view> AttributeCursor::vendorData() const
{
    const std::size_t length = lengthByte();
    if (length < 8)
        return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(m_packet->raw()) + m_offset + 8, length - 8);
}

std::optional<std::uint32_t> AttributeCursor::number32() const
{
    // Reads the first four value bytes big-endian, so 00 00 01 2C gives 300; any bytes after those
    // four are ignored.
    if (lengthByte() < 6)
        return std::nullopt;
    const auto* p = m_packet->raw() + m_offset + 2;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

} // namespace dialer

#pragma once
// One datagram of the dialer protocol, built in place in a fixed buffer:
// code, identifier, 16-bit big-endian length, 16-byte authenticator, then
// type-length-value attributes. Appending never allocates.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dialer {

constexpr std::size_t kPacketCapacity = 4096;
constexpr std::size_t kHeaderSize = 20;
constexpr std::size_t kAuthenticatorOffset = 4;
constexpr std::size_t kAuthenticatorSize = 16;
constexpr std::size_t kMaxValueSize = 253;

enum PacketCode : std::uint8_t {
    kCodeRequest = 1,
    kCodeAccept = 2,
    kCodeChallengeOrReject = 3,
    kCodeSecretSigned = 4,
    kCodePcLogin = 21,
};

enum AttributeType : std::uint8_t {
    kAttrCredentials = 1,
    kAttrKey = 2,
    kAttrChallengeOrReason = 18,
    kAttrVendor = 26,
    kAttrNumber27 = 27,
    kAttrDeviceText = 31,
    kAttrRequestTag = 44,
    kAttrNumber85 = 85,
};

class DialerPacket;

// An offset into a packet; 0 stands on no attribute.
class AttributeCursor {
public:
    AttributeCursor() = default;
    AttributeCursor(const DialerPacket* packet, std::uint16_t offset) : m_packet(packet), m_offset(offset) {}

    bool isValid() const { return m_packet && m_offset >= kHeaderSize; }
    explicit operator bool() const { return isValid(); }
    std::uint16_t offset() const { return isValid() ? m_offset : 0; }

    // Reading a received packet; every call stays inside the bytes that arrived.
    AttributeCursor next() const;
    std::uint8_t type() const;
    std::uint8_t lengthByte() const;
    std::optional<std::string_view> value() const;
    std::optional<std::string_view> vendorData() const;
    std::optional<std::uint32_t> number32() const;

private:
    const DialerPacket* m_packet { nullptr };
    std::uint16_t m_offset { 0 };
};

class DialerPacket {
public:
    DialerPacket() = default;

    // A request: header written and authenticator made from host name and time of day.
    static DialerPacket create(std::uint8_t code, std::uint8_t identifier);
    // A received datagram; bytes beyond the capacity are cut.
    static DialerPacket received(std::string_view bytes);

    std::uint8_t code() const { return m_bytes[0]; }
    std::uint8_t identifier() const { return m_bytes[1]; }
    std::uint16_t length() const { return static_cast<std::uint16_t>((m_bytes[2] << 8) | m_bytes[3]); }
    // The wire form: the first length() bytes.
    std::string_view bytes() const;
    std::string_view authenticator() const;
    void setAuthenticator(std::string_view sixteenBytes);

    // Building. Failures leave the length unchanged.
    AttributeCursor appendAttribute(std::uint8_t type);
    // count 0 takes the bytes as a text of their own length.
    bool setValue(const AttributeCursor& cursor, const void* data, std::size_t count);
    bool setValue(const AttributeCursor& cursor, std::string_view value);
    // Appends and sets in one step; what does not fit is left out.
    bool addAttribute(std::uint8_t type, std::string_view value);

    // Reading: the walk ends at the smaller of the length field and the bytes received.
    std::size_t end() const;
    AttributeCursor firstAttribute() const;
    AttributeCursor find(std::uint8_t type) const;

    // The received byte count (the buffer may hold less than the length field claims).
    std::size_t receivedCount() const { return m_received; }
    const std::uint8_t* raw() const { return m_bytes.data(); }

    // Receiving in place: the datagram goes straight into the buffer.
    std::uint8_t* receiveBuffer() { return m_bytes.data(); }
    void markReceived(std::size_t count) { m_received = count < kPacketCapacity ? count : kPacketCapacity; }

    // The rules applied just before sending: code 21 sends a zero
    // authenticator; code 4 sends MD5(packet with zero authenticator + secret).
    void zeroAuthenticator();
    void signWithSecret(std::string_view secret);

private:
    friend class AttributeCursor;
    void setLength(std::size_t length);

    std::array<std::uint8_t, kPacketCapacity> m_bytes {};
    std::size_t m_received { 0 };
};

// The authenticator a request gets at creation: MD5 of "<host cut to 205>:<sec>:<usec>".
std::string requestAuthenticator(std::string_view hostName, long seconds, unsigned microseconds);

} // namespace dialer

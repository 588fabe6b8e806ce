#pragma once
// A blocking-free IPv4 datagram socket with a bounded wait for the next
// datagram. Closed when the object goes away.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

using IPv4Address = std::array<std::uint8_t, 4>;

// Strict dotted-quad text ("10.0.0.1"); anything else gives nullopt.
std::optional<IPv4Address> parseDottedIPv4(std::string_view text);
std::string dottedIPv4(const IPv4Address& address);

struct Datagram {
    std::size_t count { 0 };        // bytes stored in the buffer
    bool truncated { false };       // the datagram was longer than the buffer
    std::string fromAddress;        // dotted IPv4 text of the sender
    std::uint16_t fromPort { 0 };
};

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(UdpSocket&& other) noexcept;
    UdpSocket& operator=(UdpSocket&& other) noexcept;
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // IPv4, datagram; nullopt when the system gives no socket.
    static std::optional<UdpSocket> open();

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }

    bool setReuseAddress(bool on);
    // Broken-pipe signals are never raised: every send passes MSG_NOSIGNAL.
    bool setNoSigPipe() { return isOpen(); }
    bool setNonBlocking(bool on);
    // An empty address binds to any local address.
    bool bind(const std::string& dottedAddress, std::uint16_t port);
    std::uint16_t localPort() const;

    // Bytes sent, or -1.
    long sendTo(std::string_view bytes, const std::string& dottedAddress, std::uint16_t port);

    // Waits up to seconds (real time) for a datagram, at most poll's longest
    // wait (about 24 days); none at all for 0, a negative number or NaN. True
    // when one is there.
    bool waitReadable(double seconds);
    // That wait in poll's milliseconds.
    static int pollMilliseconds(double seconds);
    // One datagram into buffer; nullopt when none could be read.
    std::optional<Datagram> receiveFrom(void* buffer, std::size_t capacity);

    void close();

private:
    explicit UdpSocket(int fd) : m_fd(fd) {}
    int m_fd { -1 };
};

} // namespace net

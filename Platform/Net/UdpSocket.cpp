/*
 * Wraps an IPv4 datagram socket descriptor with move-only ownership, and converts between dotted
 * text and four address bytes. open creates the descriptor, the setters and bind configure it, and
 * sendTo, waitReadable and receiveFrom move datagrams, each retrying its system call when a signal
 * interrupts it. Every member that touches the descriptor checks isOpen first and answers false,
 * -1, 0 or nullopt on a closed socket. close releases the descriptor, and the destructor and move
 * assignment both call it.
 */
#include "Platform/Net/UdpSocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

std::optional<IPv4Address> parseDottedIPv4(std::string_view text)
{
    // Fifteen characters is the longest dotted quad, so longer text is refused before any copy is
    // made.
    if (text.empty() || text.size() > 15)
        return std::nullopt;
    // inet_pton needs a terminated string, which a string_view does not guarantee.
    const std::string copy(text);
    in_addr addr {};
    if (inet_pton(AF_INET, copy.c_str(), &addr) != 1)
        return std::nullopt;
    IPv4Address out {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&addr.s_addr);
    for (int i = 0; i < 4; ++i)
        out[i] = bytes[i];
    return out;
}

std::string dottedIPv4(const IPv4Address& address)
{
    // Sixteen bytes hold the longest text, fifteen characters, plus its terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", address[0], address[1], address[2], address[3]);
    return text;
}

UdpSocket::~UdpSocket()
{
    close();
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : m_fd(other.m_fd)
{
    // The moved-from object no longer owns the descriptor, so its own close later does nothing.
    other.m_fd = -1;
}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept
{
    // Self-assignment is skipped, because close would otherwise release the descriptor that is
    // about to be kept.
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

std::optional<UdpSocket> UdpSocket::open()
{
    // SOCK_CLOEXEC keeps the descriptor from passing into programs started with exec.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    return UdpSocket(fd);
}

bool UdpSocket::setReuseAddress(bool on)
{
    const int value = on ? 1 : 0;
    return isOpen() && ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &value, sizeof value) == 0;
}

bool UdpSocket::setNonBlocking(bool on)
{
    if (!isOpen())
        return false;
    const int flags = ::fcntl(m_fd, F_GETFL, 0);
    if (flags < 0)
        return false;
    // Only O_NONBLOCK changes; the other status flags read by F_GETFL are written back as they
    // were.
    return ::fcntl(m_fd, F_SETFL, on ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK)) == 0;
}

bool UdpSocket::bind(const std::string& dottedAddress, std::uint16_t port)
{
    if (!isOpen())
        return false;
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    // Any text other than empty must be strict dotted IPv4, or bind fails without calling the
    // system.
    if (dottedAddress.empty()) {
        addr.sin_addr.s_addr = htonl(INADDR_ANY);
    } else if (inet_pton(AF_INET, dottedAddress.c_str(), &addr.sin_addr) != 1) {
        return false;
    }
    return ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

std::uint16_t UdpSocket::localPort() const
{
    sockaddr_in addr {};
    socklen_t len = sizeof addr;
    // Zero stands for a closed socket or a failed getsockname.
    if (!isOpen() || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        return 0;
    return ntohs(addr.sin_port);
}

long UdpSocket::sendTo(std::string_view bytes, const std::string& dottedAddress, std::uint16_t port)
{
    if (!isOpen())
        return -1;
    sockaddr_in addr {};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    if (inet_pton(AF_INET, dottedAddress.c_str(), &addr.sin_addr) != 1)
        return -1;
    ssize_t sent;
    // Retried only on EINTR; any other failure returns -1 with errno as sendto left it.
    do {
        sent = ::sendto(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    } while (sent < 0 && errno == EINTR);
    return static_cast<long>(sent);
}

int UdpSocket::pollMilliseconds(double seconds)
{
    // Converted only once it is known to fit: a double past the int's range
    // gives no number at all, and poll takes a negative one as "forever".
    constexpr int kLongest = std::numeric_limits<int>::max();
    // Written as a negated comparison because NaN fails every comparison, so NaN lands here and
    // never reaches the conversion.
    if (!(seconds > 0))
        return 0;
    // Rounded up so the wait is never shorter than asked: 0.0001 seconds gives 1 millisecond, not
    // 0.
    const double milliseconds = std::ceil(seconds * 1000.0);
    return milliseconds >= kLongest ? kLongest : static_cast<int>(milliseconds);
}

bool UdpSocket::waitReadable(double seconds)
{
    if (!isOpen())
        return false;
    pollfd pfd { m_fd, POLLIN, 0 };
    const int timeoutMs = pollMilliseconds(seconds);
    int ready;
    do {
        ready = ::poll(&pfd, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    // Zero means the timeout passed; a ready descriptor whose events lack POLLIN, such as an error
    // alone, also gives false.
    return ready > 0 && (pfd.revents & POLLIN);
}

std::optional<Datagram> UdpSocket::receiveFrom(void* buffer, std::size_t capacity)
{
    if (!isOpen())
        return std::nullopt;
    sockaddr_in from {};
    socklen_t fromLen = sizeof from;
    ssize_t got;
    do {
        // MSG_TRUNC makes recvfrom return the datagram's full length even when only capacity bytes
        // were stored, which lets truncation be detected below.
        got = ::recvfrom(m_fd, buffer, capacity, MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &fromLen);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return std::nullopt;
    Datagram d;
    // A 1500-byte datagram into a 512-byte buffer gives count 512 and truncated true.
    d.count = std::min(static_cast<std::size_t>(got), capacity);
    d.truncated = static_cast<std::size_t>(got) > capacity;
    char text[INET_ADDRSTRLEN] {};
    // A sender of another family leaves the address text empty.
    if (from.sin_family == AF_INET)
        inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    d.fromAddress = text;
    d.fromPort = ntohs(from.sin_port);
    return d;
}

void UdpSocket::close()
{
    // Resetting to -1 makes a second close, or the destructor after it, do nothing.
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace net

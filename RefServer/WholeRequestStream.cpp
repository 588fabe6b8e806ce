/*
 * Serves one already-read request to the HTTP layer. read() hands out the buffered bytes in order
 * and frees them once all are taken. write() sends to the non-blocking socket, waiting with poll
 * when it is full. All writes share one deadline, set at the first write. get_*_ip_and_port ask
 * the socket for its addresses.
 */
#include "RefServer/WholeRequestStream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace refserver {
namespace {

void addressOf(const sockaddr_storage& address, std::string& ip, int& port)
{
    // Zero-filled, so an address family other than IPv4 or IPv6 yields an empty ip and leaves port
    // untouched.
    char text[INET6_ADDRSTRLEN] {};
    if (address.ss_family == AF_INET) {
        const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
        inet_ntop(AF_INET, &v4.sin_addr, text, sizeof text);
        port = ntohs(v4.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        inet_ntop(AF_INET6, &v6.sin6_addr, text, sizeof text);
        port = ntohs(v6.sin6_port);
    }
    ip = text;
}

} // namespace

WholeRequestStream::WholeRequestStream(int fd, std::string request, std::chrono::steady_clock::duration writeTime)
    : m_fd(fd)
    , m_request(std::move(request))
    , m_size(m_request.size())
    , m_writeTime(writeTime)
{
}

bool WholeRequestStream::is_readable() const
{
    return m_read < m_size;
}

bool WholeRequestStream::is_writable() const
{
    // False only once a write has set the deadline and it has passed.
    return !m_writeDeadline || std::chrono::steady_clock::now() < *m_writeDeadline;
}

ssize_t WholeRequestStream::read(char* ptr, size_t size)
{
    // m_read never exceeds m_size, so the subtraction cannot wrap. A call after the end copies 0
    // bytes and returns 0.
    const size_t count = std::min(size, m_size - m_read);
    std::memcpy(ptr, m_request.data() + m_read, count);
    m_read += count;
    if (m_read == m_size)
        std::string().swap(m_request);
    return static_cast<ssize_t>(count);
}

ssize_t WholeRequestStream::write(const char* ptr, size_t size)
{
    // The socket is non-blocking (the listener's loop owns it between requests).
    if (!m_writeDeadline)
        m_writeDeadline = std::chrono::steady_clock::now() + m_writeTime;
    size_t written = 0;
    while (written < size) {
        // MSG_NOSIGNAL makes a peer that closed the connection give an error here instead of
        // raising SIGPIPE.
        const ssize_t sent = ::send(m_fd, ptr + written, size - written, MSG_NOSIGNAL);
        if (sent > 0) {
            written += static_cast<size_t>(sent);
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        // A return of 0, or EAGAIN/EWOULDBLOCK, falls through to waiting for writability.
        if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
            return -1;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*m_writeDeadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return -1;
        pollfd writable { m_fd, POLLOUT, 0 };
        // The cast truncates to whole milliseconds, so the +1 keeps the wait from ending just
        // short of the deadline. The 60-second cap keeps the int in range. After a timeout the
        // loop sends again and then fails on the expired deadline.
        if (::poll(&writable, 1, static_cast<int>(std::min<long long>(left.count() + 1, 60'000))) < 0 && errno != EINTR)
            return -1;
    }
    return static_cast<ssize_t>(written);
}

void WholeRequestStream::get_remote_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getpeername(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}

void WholeRequestStream::get_local_ip_and_port(std::string& ip, int& port) const
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        addressOf(address, ip, port);
}

} // namespace refserver

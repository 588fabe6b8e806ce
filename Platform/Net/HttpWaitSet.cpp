#include "Platform/Net/HttpWaitSet.h"

#include <cerrno>

#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/timerfd.h>
#include <unistd.h>

namespace net {
namespace {

void closeIfOpen(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

timespec monotonicIn(long milliseconds)
{
    timespec when {};
    ::clock_gettime(CLOCK_MONOTONIC, &when);
    when.tv_sec += milliseconds / 1000;
    when.tv_nsec += (milliseconds % 1000) * 1000000L;
    if (when.tv_nsec >= 1000000000L) {
        when.tv_sec += 1;
        when.tv_nsec -= 1000000000L;
    }
    return when;
}

} // namespace

HttpWaitSet::~HttpWaitSet()
{
    closeIfOpen(m_epoll);
    closeIfOpen(m_timerFd);
}

bool HttpWaitSet::open()
{
    if (m_epoll < 0)
        m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_timerFd < 0) {
        m_timerFd = ::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_timerFd >= 0 && m_epoll >= 0) {
            epoll_event event {};
            event.events = EPOLLIN;
            event.data.fd = m_timerFd;
            if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_timerFd, &event) != 0)
                closeIfOpen(m_timerFd);
        }
    }
    return m_epoll >= 0 && m_timerFd >= 0;
}

int HttpWaitSet::openConnectionSocket(int family, int type, int protocol)
{
    const int socket = ::socket(family, type | SOCK_CLOEXEC, protocol);
    if (socket >= 0) {
        // The number may have served a socket that was closed elsewhere,
        // which took it out of the set.
        m_sockets[socket] = Entry { .connection = true };
    }
    return socket;
}

int HttpWaitSet::closeConnectionSocket(int socket)
{
    // Closing takes the socket out of the epoll set too.
    m_sockets.erase(socket);
    return ::close(socket);
}

void HttpWaitSet::watch(int socket, bool read, bool write)
{
    const std::uint32_t events = (read ? EPOLLIN : 0u) | (write ? EPOLLOUT : 0u);
    Entry& entry = m_sockets[socket];
    entry.parked = false;
    // Only a connection's entry is sure to be in the set: any other socket
    // may have been closed and its number reused since.
    if (entry.connection && entry.registered && entry.events == events)
        return;
    epoll_event event {};
    event.events = events;
    event.data.fd = socket;
    if (entry.registered) {
        if (::epoll_ctl(m_epoll, EPOLL_CTL_MOD, socket, &event) != 0 && errno == ENOENT)
            ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, socket, &event);
    } else {
        if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, socket, &event) != 0 && errno == EEXIST)
            ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, socket, &event);
    }
    entry.registered = true;
    entry.events = events;
}

void HttpWaitSet::unwatch(int socket)
{
    auto found = m_sockets.find(socket);
    if (found != m_sockets.end() && found->second.connection && found->second.registered) {
        found->second.parked = true;
        return;
    }
    remove(socket);
}

bool HttpWaitSet::dropIfParked(int socket)
{
    auto found = m_sockets.find(socket);
    if (found == m_sockets.end() || !found->second.parked)
        return false;
    remove(socket);
    return true;
}

void HttpWaitSet::remove(int socket)
{
    // The socket may already be closed, which took it out of the set.
    ::epoll_ctl(m_epoll, EPOLL_CTL_DEL, socket, nullptr);
    auto found = m_sockets.find(socket);
    if (found == m_sockets.end())
        return;
    if (found->second.connection)
        found->second = Entry { .connection = true };
    else
        m_sockets.erase(found);
}

void HttpWaitSet::armTimer(long timeoutMs)
{
    if (timeoutMs < 0)
        return; // an armed timer may fire for nothing
    const timespec deadline = monotonicIn(timeoutMs);
    if (m_timerArmed && !before(deadline, m_timerDeadline))
        return;
    itimerspec when {};
    when.it_value = deadline;
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0)
        when.it_value.tv_nsec = 1; // a zero value would disarm the timer
    ::timerfd_settime(m_timerFd, TFD_TIMER_ABSTIME, &when, nullptr);
    m_timerArmed = true;
    m_timerDeadline = deadline;
}

void HttpWaitSet::timerFired()
{
    std::uint64_t expirations = 0;
    [[maybe_unused]] auto got = ::read(m_timerFd, &expirations, sizeof expirations);
    m_timerArmed = false;
}

} // namespace net

#pragma once
// What the HTTP engine waits on: libcurl's sockets and its next time-out, in
// one epoll set that the main loop watches.
//
// Each change of the set is a system call, and a round trip to a server
// would otherwise make four of them (watch the socket, arm the time-out,
// forget both when the reply is in). So the set changes only when it must:
// - A connection's socket stays in the set while libcurl keeps the
//   connection for the next request ("parked"). Sockets of connections are
//   opened and closed through the set, so it knows when a number is reused.
//   A parked socket that becomes ready (the server closed the connection)
//   leaves the set then.
// - The timer is moved only to an earlier deadline. Firing early is harmless:
//   libcurl finds nothing due, and the engine arms the deadline still ahead.
// Not thread-safe: the engine calls it under its lock (or while it is
// destroyed, when no other thread can reach it).

#include <cstdint>
#include <ctime>
#include <unordered_map>

namespace net {

class HttpWaitSet {
public:
    HttpWaitSet() = default;
    ~HttpWaitSet();
    HttpWaitSet(const HttpWaitSet&) = delete;
    HttpWaitSet& operator=(const HttpWaitSet&) = delete;

    // Creates the epoll set and its timer; false when the system refuses.
    bool open();
    int epollFd() const { return m_epoll; }
    int timerFd() const { return m_timerFd; }

    // A connection's socket, made and closed here.
    int openConnectionSocket(int family, int type, int protocol);
    int closeConnectionSocket(int socket);

    // libcurl's wishes: read, write or both, and "no longer".
    void watch(int socket, bool read, bool write);
    void unwatch(int socket);

    // An event for a socket that no transfer uses: it leaves the set, and
    // the answer is true. False for a socket that libcurl watches.
    bool dropIfParked(int socket);

    // libcurl's time-out: milliseconds from now, 0 to run at once, or
    // negative for none.
    void armTimer(long timeoutMs);
    // Reads the fired timer, which is then disarmed.
    void timerFired();

private:
    struct Entry {
        bool connection { false }; // opened here: its closing is known
        bool registered { false };
        bool parked { false };
        std::uint32_t events { 0 };
    };

    void remove(int socket);

    int m_epoll { -1 };
    int m_timerFd { -1 };
    bool m_timerArmed { false };
    timespec m_timerDeadline {};
    std::unordered_map<int, Entry> m_sockets;
};

} // namespace net

#pragma once
// A bare TCP listener on 127.0.0.1 that plays a server whose idle deadline
// runs out just as a kept connection is used again: each connection's first
// request gets a keep-alive answer; when the next request arrives on it, the
// connection is closed without a byte of answer. A connection's first request
// always gets its answer, so a client that tries once more on a fresh
// connection is answered.

#include "Tests/Platform/Net/LoopbackListener.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>

namespace nettest {

class KeptConnectionCloser {
public:
    enum class Close {
        AfterReading, // the request is read whole, then the connection ends (FIN)
        Unread,       // ended with the request still unread (the kernel resets it)
    };

    KeptConnectionCloser(Close how, std::string answer);

    std::string url(const std::string& path) const { return m_listener.url(path); }
    // Connections accepted so far.
    std::size_t connections() const;
    // Waits (at most a generous real time) until this many kept connections
    // have been closed on a request; whether they had.
    bool waitForDrops(std::size_t count) const;

private:
    // One connection at a time is enough: the client uses one kept
    // connection, and its next one only once the first has ended.
    void serveConnection(int connection);
    void answerThenDrop(int connection);

    Close m_how;
    std::string m_answer;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_dropped;
    std::size_t m_connections { 0 };
    std::size_t m_drops { 0 };
    // Last, so that its thread ends before the members it uses.
    LoopbackListener m_listener { [this](int connection) { serveConnection(connection); } };
};

} // namespace nettest

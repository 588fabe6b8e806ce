#pragma once
// A bare TCP listener on 127.0.0.1: reads each whole HTTP request as bytes,
// then either writes a canned answer or closes without answering (a dropped
// connection). Also hands out a port where nothing listens.

#include "Tests/Platform/Net/LoopbackListener.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace nettest {

class RawTcpListener {
public:
    // An empty answer closes each connection without a byte.
    explicit RawTcpListener(std::string answer = "");

    int port() const { return m_listener.port(); }
    std::string url(const std::string& path) const { return m_listener.url(path); }
    std::vector<std::string> requests() const;
    // Waits (at most a generous real time) until the listener has closed this
    // many connections since it started; whether it had.
    bool waitForCloses(std::size_t count) const;

    // A loopback port that was just free: connecting to it is refused.
    static int closedPort() { return LoopbackListener::closedPort(); }

private:
    void serveConnection(int connection);

    std::string m_answer;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_closed;
    std::vector<std::string> m_requests;
    std::size_t m_closes { 0 };
    // Last, so that its thread ends before the members it uses.
    LoopbackListener m_listener { [this](int connection) { serveConnection(connection); } };
};

} // namespace nettest

#pragma once
// The one way a test serves HTTP: an httplib server on a free port of
// 127.0.0.1, on a thread of its own. start() returns once the server
// accepts. httplib's stop() does nothing before the accept loop has begun,
// and the thread then waits in accept() for good, so stop() asks again until
// the thread has ended.
//
// Routes and options are set on http() before start(). An owner whose
// handlers use its other members declares this one after them, or calls
// stop() first in its destructor, so no handler runs on what is gone.

#include "Tests/Support/HangGuard.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace testsupport {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() { stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& http() { return m_server; }

    // false when no port could be bound or the server ended before it accepted.
    bool start()
    {
        if (m_thread.joinable())
            return m_server.is_running();
        m_port = m_server.bind_to_any_port("127.0.0.1");
        if (m_port <= 0)
            return false;
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_ended = true;
        });
        return waitUntil([this] { return m_server.is_running() || m_ended.load(); }) && m_server.is_running();
    }

    // Ends the serving: handlers that run finish first. Does nothing when not started.
    void stop()
    {
        if (!m_thread.joinable())
            return;
        const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
        while (!m_ended.load()) {
            m_server.stop();
            if (std::chrono::steady_clock::now() >= deadline) {
                // Joining would hold the run until ctest's own limit, without a word.
                std::fprintf(stderr, "a test HTTP server on port %d did not stop within the hang guard\n", m_port);
                std::abort();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_thread.join();
    }

    int port() const { return m_port; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port { 0 };
    std::atomic<bool> m_ended { false };
    std::thread m_thread;
};

} // namespace testsupport

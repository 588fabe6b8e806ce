#pragma once
// A TCP listener on 127.0.0.1 with a thread of its own that accepts one
// connection at a time and hands it to the owner's serveConnection, which
// closes it. Ending the listener wakes the thread and waits for it, so an
// owner that keeps it as its last member has its thread gone before any
// other member is.

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace nettest {

class LoopbackListener {
public:
    using ServeConnection = std::function<void(int connection)>;

    explicit LoopbackListener(ServeConnection serveConnection);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const;

    // Whether connection has bytes (or its end) to read within timeout;
    // false at once when the listener is ending.
    bool waitReadable(int connection, std::chrono::milliseconds timeout) const;
    // One whole HTTP request (headers, then Content-Length bytes), or what had
    // come when the connection ended or stayed quiet for timeout.
    std::string readRequest(int connection, std::chrono::milliseconds timeout) const;
    static bool isCompleteRequest(const std::string& data);

    // A loopback port that was just free: connecting to it is refused.
    static int closedPort();

private:
    void acceptConnections();

    ServeConnection m_serveConnection;
    int m_socket { -1 };
    int m_port { 0 };
    int m_wakePipe[2] { -1, -1 };
    std::thread m_thread;
};

} // namespace nettest

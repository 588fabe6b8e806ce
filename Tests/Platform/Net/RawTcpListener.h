#pragma once
// A bare TCP listener on 127.0.0.1: reads each whole HTTP request as bytes,
// then either writes a canned answer or closes without answering (a dropped
// connection). Also hands out a port where nothing listens.

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest {

class RawTcpListener {
public:
    // An empty answer closes each connection without a byte.
    explicit RawTcpListener(std::string answer = "");
    ~RawTcpListener();
    RawTcpListener(const RawTcpListener&) = delete;
    RawTcpListener& operator=(const RawTcpListener&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path) const;
    std::vector<std::string> requests() const;

    // A loopback port that was just free: connecting to it is refused.
    static int closedPort();

private:
    void serve();
    std::string readRequest(int connection);

    std::string m_answer;
    int m_socket { -1 };
    int m_port { 0 };
    int m_wakePipe[2] { -1, -1 };
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
};

} // namespace nettest

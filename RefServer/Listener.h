#pragma once
// One HTTP listener on 127.0.0.1 with its own thread. Port 0 picks a free port.

#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace refserver {

class Listener {
public:
    Listener();
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    httplib::Server& http() { return *m_http; }

    // Binds 127.0.0.1:port (0: any free port) and serves on a thread.
    bool start(int port);
    void stop();
    int port() const { return m_port; }
    std::string baseUrl() const; // "http://127.0.0.1:<port>"

private:
    std::unique_ptr<httplib::Server> m_http;
    std::thread m_thread;
    int m_port { 0 };
};

} // namespace refserver

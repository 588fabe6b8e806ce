#include "RefServer/Listener.h"

#include "RefServer/ConnectionDrop.h"
#include "RefServer/WorkerPool.h"

#include <httplib.h>

#include <chrono>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace refserver {
namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr size_t kMaxBody = 16 * 1024 * 1024;
// The longest a client may stay silent while it sends its headers (or body).
constexpr time_t kReadTimeoutSeconds = 3;

} // namespace

Listener::Listener()
    : m_http(std::make_unique<httplib::Server>())
{
    // Bounded: a slow or silent client cannot hold a worker for long, and
    // while it does, other connections get workers of their own.
    m_http->new_task_queue = [] { return new WorkerPool; };
    m_http->set_read_timeout(kReadTimeoutSeconds, 0);
    m_http->set_write_timeout(5, 0);
    m_http->set_keep_alive_timeout(5);
    m_http->set_keep_alive_max_count(100);
    m_http->set_payload_max_length(kMaxBody);
    // Reuse a port after a restart, but never share it with another server
    // (SO_REUSEPORT would let a second program take half of the requests).
    m_http->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        // Accepted connections inherit this: without it an answer written as
        // headers and body waits for the client's delayed ACK (40 ms).
        setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    });
}

Listener::~Listener()
{
    stop();
}

bool Listener::start(int port)
{
    if (port == 0) {
        m_port = m_http->bind_to_any_port(kLoopback);
        if (m_port <= 0)
            return false;
    } else {
        if (!m_http->bind_to_port(kLoopback, port))
            return false;
        m_port = port;
    }
    m_thread = std::thread([this] { m_http->listen_after_bind(); });
    // stop() only works on a running server: wait (bounded) until it runs.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_http->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    return true;
}

void Listener::stop()
{
    if (m_thread.joinable()) {
        m_http->stop();
        // Idle keep-alive connections would hold the workers until their
        // time-out; end them now.
        dropConnections(m_port);
        m_thread.join();
    }
}

std::string Listener::baseUrl() const
{
    return std::string("http://") + kLoopback + ":" + std::to_string(m_port);
}

} // namespace refserver

/*
 * Runs a loopback TCP listener on a port the system chooses. The constructor binds and listens,
 * then starts a thread that polls the listening socket together with a wake pipe. That thread
 * hands each accepted connection to the owner's callback, one at a time. The destructor writes a
 * byte to the pipe, which ends both the accept loop and any waitReadable under way, then joins the
 * thread before closing the descriptors. readRequest reads until isCompleteRequest sees the blank
 * line after the headers plus Content-Length bytes of body.
 */
#include "Tests/Platform/Net/LoopbackListener.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace nettest {
namespace {

int boundLoopbackSocket(int& port)
{
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket");
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port, and getsockname reads back the one it chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    port = ntohs(address.sin_port);
    return fd;
}

} // namespace

LoopbackListener::LoopbackListener(ServeConnection serveConnection)
    : m_serveConnection(std::move(serveConnection))
{
    m_socket = boundLoopbackSocket(m_port);
    // A backlog of 16 lets connections queue while the single thread serves one. If listen or
    // pipe2 fails, the socket is closed before the throw.
    if (::listen(m_socket, 16) != 0 || ::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        ::close(m_socket);
        throw std::runtime_error("listen");
    }
    m_thread = std::thread([this] { acceptConnections(); });
}

LoopbackListener::~LoopbackListener()
{
    (void)!::write(m_wakePipe[1], "x", 1);
    m_thread.join();
    ::close(m_socket);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
}

std::string LoopbackListener::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

// Binds a socket without listening, keeps its port and closes it, so the port was free a moment
// ago and nothing listens there.
int LoopbackListener::closedPort()
{
    int port = 0;
    ::close(boundLoopbackSocket(port));
    return port;
}

void LoopbackListener::acceptConnections()
{
    for (;;) {
        pollfd watched[2] = { { m_socket, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
        // A failed or interrupted poll simply polls again.
        if (::poll(watched, 2, -1) < 0)
            continue;
        // The wake pipe is checked first, so no pending connection is accepted once the listener
        // is ending.
        if (watched[1].revents)
            return;
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0)
            m_serveConnection(connection);
    }
}

bool LoopbackListener::waitReadable(int connection, std::chrono::milliseconds timeout) const
{
    pollfd watched[2] = { { connection, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
    // Also watching the wake pipe makes this return false as soon as the destructor writes,
    // however long the timeout.
    return ::poll(watched, 2, static_cast<int>(timeout.count())) > 0 && !watched[1].revents
        && (watched[0].revents & POLLIN);
}

std::string LoopbackListener::readRequest(int connection, std::chrono::milliseconds timeout) const
{
    std::string data;
    char buffer[4096];
    // The timeout applies to each wait, not to the whole read, so a sender that keeps trickling
    // bytes can run past it.
    while (!isCompleteRequest(data) && waitReadable(connection, timeout)) {
        const auto got = ::read(connection, buffer, sizeof buffer);
        // Zero means the peer closed its end. Whatever came so far is returned.
        if (got <= 0)
            break;
        data.append(buffer, static_cast<size_t>(got));
    }
    return data;
}

bool LoopbackListener::isCompleteRequest(const std::string& data)
{
    auto headerEnd = data.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return false;
    std::string headers = data.substr(0, headerEnd);
    for (char& c : headers)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t length = 0;
    // The search begins with "\r\n", so the request line never matches. Lowering the headers makes
    // the name case-blind, and 17 is the length of "\r\ncontent-length:".
    auto at = headers.find("\r\ncontent-length:");
    if (at != std::string::npos)
        length = std::strtoul(headers.c_str() + at + 17, nullptr, 10);
    // Example: headers found at 40 with Content-Length 5 need 40 + 4 + 5 = 49 bytes. With no
    // Content-Length the body counts as 0.
    return data.size() >= headerEnd + 4 + length;
}

} // namespace nettest

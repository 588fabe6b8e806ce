#include "Tests/Platform/Net/KeptConnectionCloser.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace nettest {
namespace {

// Bytes needed for the whole request: headers, then Content-Length bytes.
bool isComplete(const std::string& data)
{
    auto headerEnd = data.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return false;
    std::string headers = data.substr(0, headerEnd);
    for (char& c : headers)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t length = 0;
    auto at = headers.find("\r\ncontent-length:");
    if (at != std::string::npos)
        length = std::strtoul(headers.c_str() + at + 17, nullptr, 10);
    return data.size() >= headerEnd + 4 + length;
}

} // namespace

KeptConnectionCloser::KeptConnectionCloser(Close how, std::string answer)
    : m_how(how)
    , m_answer(std::move(answer))
{
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_socket, 16) != 0 || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("listen");
    m_port = ntohs(address.sin_port);
    if (::pipe2(m_wakePipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    m_thread = std::thread([this] { serve(); });
}

KeptConnectionCloser::~KeptConnectionCloser()
{
    (void)!::write(m_wakePipe[1], "x", 1);
    m_thread.join();
    ::close(m_socket);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
}

std::string KeptConnectionCloser::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::size_t KeptConnectionCloser::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

bool KeptConnectionCloser::waitForDrops(std::size_t count) const
{
    std::unique_lock lock(m_mutex);
    return m_dropped.wait_for(lock, std::chrono::seconds(30), [&] { return m_drops >= count; });
}

void KeptConnectionCloser::serve()
{
    // One connection at a time is enough: the client uses one kept
    // connection, and its next one only once the first has ended.
    for (;;) {
        pollfd watched[2] = { { m_socket, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
        if (::poll(watched, 2, -1) < 0)
            continue;
        if (watched[1].revents)
            return;
        const int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        {
            std::lock_guard lock(m_mutex);
            ++m_connections;
        }
        serveConnection(connection);
        ::close(connection);
    }
}

void KeptConnectionCloser::serveConnection(int connection)
{
    if (!isComplete(readRequest(connection)))
        return;
    (void)!::write(connection, m_answer.data(), m_answer.size());
    // The cue: the next request's first bytes are here.
    if (!waitReadable(connection))
        return;
    // Closing with bytes unread makes the kernel reset the connection.
    if (m_how == Close::AfterReading)
        readRequest(connection);
    {
        std::lock_guard lock(m_mutex);
        ++m_drops;
    }
    m_dropped.notify_all();
}

bool KeptConnectionCloser::waitReadable(int connection) const
{
    pollfd watched[2] = { { connection, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
    return ::poll(watched, 2, 30000) > 0 && !watched[1].revents && (watched[0].revents & POLLIN);
}

std::string KeptConnectionCloser::readRequest(int connection) const
{
    std::string data;
    char buffer[4096];
    while (!isComplete(data) && waitReadable(connection)) {
        const auto got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0)
            break;
        data.append(buffer, static_cast<size_t>(got));
    }
    return data;
}

} // namespace nettest

#include "Tests/Platform/Net/RawTcpListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fcntl.h>

#include <cctype>
#include <chrono>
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
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        throw std::runtime_error("bind");
    }
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// Bytes needed for the whole request: headers, then Content-Length bytes.
bool isComplete(const std::string& data)
{
    auto headerEnd = data.find("\r\n\r\n");
    if (headerEnd == std::string::npos)
        return false;
    size_t length = 0;
    std::string headers = data.substr(0, headerEnd);
    for (char& c : headers)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto at = headers.find("\r\ncontent-length:");
    if (at != std::string::npos)
        length = std::strtoul(headers.c_str() + at + 17, nullptr, 10);
    return data.size() >= headerEnd + 4 + length;
}

} // namespace

RawTcpListener::RawTcpListener(std::string answer)
    : m_answer(std::move(answer))
{
    m_socket = boundLoopbackSocket(m_port);
    ::listen(m_socket, 16);
    if (::pipe2(m_wakePipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe");
    m_thread = std::thread([this] { serve(); });
}

RawTcpListener::~RawTcpListener()
{
    (void)!::write(m_wakePipe[1], "x", 1);
    m_thread.join();
    ::close(m_socket);
    ::close(m_wakePipe[0]);
    ::close(m_wakePipe[1]);
}

std::string RawTcpListener::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> RawTcpListener::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool RawTcpListener::waitForCloses(std::size_t count) const
{
    std::unique_lock lock(m_mutex);
    return m_closed.wait_for(lock, std::chrono::seconds(30), [&] { return m_closes >= count; });
}

int RawTcpListener::closedPort()
{
    int port = 0;
    ::close(boundLoopbackSocket(port));
    return port;
}

void RawTcpListener::serve()
{
    for (;;) {
        pollfd watched[2] = { { m_socket, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
        if (::poll(watched, 2, -1) < 0)
            continue;
        if (watched[1].revents)
            return;
        int connection = ::accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        std::string request = readRequest(connection);
        {
            std::lock_guard lock(m_mutex);
            m_requests.push_back(request);
        }
        if (!m_answer.empty())
            (void)!::write(connection, m_answer.data(), m_answer.size());
        ::close(connection);
        {
            std::lock_guard lock(m_mutex);
            ++m_closes;
        }
        m_closed.notify_all();
    }
}

std::string RawTcpListener::readRequest(int connection)
{
    std::string data;
    char buffer[4096];
    while (!isComplete(data)) {
        pollfd watched[2] = { { connection, POLLIN, 0 }, { m_wakePipe[0], POLLIN, 0 } };
        if (::poll(watched, 2, 5000) <= 0 || watched[1].revents)
            break;
        auto got = ::read(connection, buffer, sizeof buffer);
        if (got <= 0)
            break;
        data.append(buffer, static_cast<size_t>(got));
    }
    return data;
}

} // namespace nettest

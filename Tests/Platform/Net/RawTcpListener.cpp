/*
 * Serves each connection on the listener's thread. It reads one request, giving up after
 * kHangGuard of quiet, and stores it under m_mutex. It writes the canned answer if there is one,
 * closes the socket, then counts the close and wakes waitForCloses. A request is recorded even
 * when it came incomplete or empty.
 */
#include "Tests/Platform/Net/RawTcpListener.h"
#include "Tests/Support/HangGuard.h"

#include <unistd.h>

#include <chrono>

namespace nettest {

RawTcpListener::RawTcpListener(std::string answer)
    : m_answer(std::move(answer))
{
}

std::vector<std::string> RawTcpListener::requests() const
{
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool RawTcpListener::waitForCloses(std::size_t count) const
{
    std::unique_lock lock(m_mutex);
    return m_closed.wait_for(lock, testsupport::kHangGuard, [&] { return m_closes >= count; });
}

void RawTcpListener::serveConnection(int connection)
{
    std::string request = m_listener.readRequest(connection, testsupport::kHangGuard);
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

} // namespace nettest

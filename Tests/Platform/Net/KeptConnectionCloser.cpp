/*
 * Serves the kept-connection test server. The listener's thread calls serveConnection for each
 * accepted socket, which counts it, runs answerThenDrop and closes the socket. answerThenDrop
 * answers one complete request, then waits for the next request's bytes. It either reads them or
 * leaves them unread before the close, then counts a drop and wakes waitForDrops. Both counters
 * are read and written only under m_mutex.
 */
#include "Tests/Platform/Net/KeptConnectionCloser.h"
#include "Tests/Support/HangGuard.h"

#include <unistd.h>

namespace nettest {
namespace {

constexpr auto kPatience = testsupport::kHangGuard;

} // namespace

KeptConnectionCloser::KeptConnectionCloser(Close how, std::string answer)
    : m_how(how)
    , m_answer(std::move(answer))
{
}

std::size_t KeptConnectionCloser::connections() const
{
    std::lock_guard lock(m_mutex);
    return m_connections;
}

bool KeptConnectionCloser::waitForDrops(std::size_t count) const
{
    std::unique_lock lock(m_mutex);
    return m_dropped.wait_for(lock, kPatience, [&] { return m_drops >= count; });
}

void KeptConnectionCloser::serveConnection(int connection)
{
    {
        std::lock_guard lock(m_mutex);
        ++m_connections;
    }
    answerThenDrop(connection);
    ::close(connection);
}

void KeptConnectionCloser::answerThenDrop(int connection)
{
    // If the first request is incomplete, or nothing arrives within kPatience, the connection ends
    // without an answer and no drop is counted.
    if (!LoopbackListener::isCompleteRequest(m_listener.readRequest(connection, kPatience)))
        return;
    (void)!::write(connection, m_answer.data(), m_answer.size());
    // The cue: the next request's first bytes are here.
    if (!m_listener.waitReadable(connection, kPatience))
        return;
    // Closing with bytes unread makes the kernel reset the connection.
    if (m_how == Close::AfterReading)
        m_listener.readRequest(connection, kPatience);
    {
        std::lock_guard lock(m_mutex);
        ++m_drops;
    }
    m_dropped.notify_all();
}

} // namespace nettest

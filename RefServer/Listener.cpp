#include "RefServer/Listener.h"

#include "RefServer/ConnectionDrop.h"
#include "RefServer/HeldRequestBytes.h"
#include "RefServer/RequestFraming.h"
#include "RefServer/ServerSettings.h"
#include "RefServer/WholeRequestStream.h"
#include "RefServer/WorkerPool.h"

#include "Platform/Foundation/Settings.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace refserver {

// The HTTP layer's own request handling, fed one whole request at a time.
class RequestServer final : public httplib::Server {
public:
    bool serve(httplib::Stream& stream, bool closeAfter, bool& closedByClient)
    {
        return process_request(stream, closeAfter, closedByClient, nullptr);
    }
};

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr int kMaxRequestsPerConnection = 100;
// How many connections may give way at once before the pace holds them back.
constexpr int kGiveWayBurst = 32;
// What one readable connection may add in one turn of the loop, so that a
// fast sender does not keep the others waiting.
constexpr size_t kReadPerTurn = 1024 * 1024;
// Chunk framing may add to a body, but not without end.
constexpr size_t kMaxBuffered = 2 * Listener::kMaxBody + RequestFramer::kMaxHead;
// Out of descriptors, a listener tries to accept again this often: they may
// come back from anywhere in the process (another listener, a file closed),
// and only its own closing connections would tell it.
constexpr auto kDescriptorRetry = std::chrono::milliseconds(100);

void answerAndForget(int fd, std::string_view answer)
{
    // Best effort: the connection is closed right after.
    [[maybe_unused]] auto sent = ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

} // namespace

struct Listener::Connection {
    explicit Connection(int f) : fd(f) {}

    int fd;
    std::string buffer;
    RequestFramer framer { Listener::kMaxBody };
    Clock::time_point deadline;
    unsigned long long discarding { 0 }; // bytes of a body past the limit still to drop
    bool tooLarge { false };             // buffer holds only the head of such a request
    bool continued { false };            // "100 Continue" has been sent for this request
    bool busy { false };                 // a worker has it
    size_t held { 0 };                   // bytes taken from the server's HeldRequestBytes
    std::optional<HeadWait> awaitingHead; // its key in m_awaitingHead
    int served { 0 };
};

Listener::Listener(HeldRequestBytes& held, ConnectionLimits limits)
    : m_held(held)
    , m_limits(limits)
    , m_http(std::make_unique<RequestServer>())
{
    m_http->set_payload_max_length(kMaxBody);
}

Listener::~Listener()
{
    stop();
}

httplib::Server& Listener::http()
{
    return *m_http;
}

bool Listener::start(int port)
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        return false;
    // Reuse a port after a restart, but never share it with another server
    // (SO_REUSEPORT would let a second program take half of the requests).
    int yes = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    ::inet_pton(AF_INET, kLoopback, &address.sin_addr);
    socklen_t length = sizeof address;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listenFd, SOMAXCONN) != 0
        || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(m_listenFd);
        m_listenFd = -1;
        return false;
    }
    m_port = ntohs(address.sin_port);

    m_epollFd = ::epoll_create1(EPOLL_CLOEXEC);
    m_wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    for (int fd : { m_listenFd, m_wakeFd }) {
        epoll_event event {};
        event.events = EPOLLIN;
        event.data.fd = fd;
        ::epoll_ctl(m_epollFd, EPOLL_CTL_ADD, fd, &event);
    }
    const double deadline = foundation::Settings::number(kRequestDeadline);
    m_requestDeadline = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(deadline));
    // What the answers' Keep-Alive header tells clients.
    m_http->set_keep_alive_timeout(static_cast<time_t>(deadline));
    m_http->set_keep_alive_max_count(kMaxRequestsPerConnection);
    m_pool = std::make_unique<WorkerPool>(foundation::Settings::number(kWorkerIdle));
    {
        std::lock_guard lock(m_finishedMutex);
        m_stopping = false;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

void Listener::stop()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_finishedMutex);
        m_stopping = true;
    }
    wake();
    m_thread.join();
    // The loop has closed every connection without a worker. Those with one
    // are ended now, so that no worker waits on a client.
    dropConnections(m_port);
    m_pool->shutdown();
    for (const auto& [fd, connection] : m_connections) {
        release(*connection, 0);
        ::close(fd);
    }
    m_connections.clear();
    m_awaitingHead.clear();
    m_nextGiveWay = {};
    m_acceptPaused = false;
    m_outOfDescriptors = false;
    m_finished.clear();
    for (int* fd : { &m_listenFd, &m_epollFd, &m_wakeFd }) {
        ::close(*fd);
        *fd = -1;
    }
}

std::string Listener::baseUrl() const
{
    return std::string("http://") + kLoopback + ":" + std::to_string(m_port);
}

void Listener::run()
{
    std::vector<epoll_event> events(256);
    for (;;) {
        const int count = ::epoll_wait(m_epollFd, events.data(), static_cast<int>(events.size()),
                                       millisecondsToNextDeadline());
        if (count < 0 && errno != EINTR)
            break;
        for (int i = 0; i < count; ++i) {
            const int fd = events[i].data.fd;
            if (fd == m_wakeFd) {
                uint64_t ignored = 0;
                [[maybe_unused]] auto n = ::read(m_wakeFd, &ignored, sizeof ignored);
            } else if (fd == m_listenFd) {
                acceptAll();
            } else if (auto found = m_connections.find(fd); found != m_connections.end() && !found->second->busy) {
                readFrom(*found->second);
            }
        }
        {
            std::lock_guard lock(m_finishedMutex);
            if (m_stopping)
                break;
        }
        takeFinished();
        expireOverdue();
        resumeAcceptingIfRoom();
    }
    std::vector<int> idle;
    for (const auto& [fd, connection] : m_connections) {
        if (!connection->busy)
            idle.push_back(fd);
    }
    for (int fd : idle)
        close(fd);
}

void Listener::acceptAll()
{
    for (;;) {
        const bool full = m_connections.size() >= m_limits.maxConnections || m_outOfDescriptors;
        if (full && !canGiveWay()) {
            // What connects now waits in the backlog until one gives way.
            pauseAccepting();
            return;
        }
        if (m_outOfDescriptors)
            giveWay(); // accept needs its descriptor
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EMFILE || errno == ENFILE) {
                // The process's descriptors are the cap for now.
                m_outOfDescriptors = true;
                m_descriptorRetry = Clock::now() + kDescriptorRetry;
                continue;
            }
            return; // EAGAIN
        }
        if (m_connections.size() >= m_limits.maxConnections)
            giveWay();
        // Without it an answer written as headers and body waits for the
        // client's delayed ACK (40 ms).
        int yes = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
        auto connection = std::make_unique<Connection>(fd);
        connection->deadline = Clock::now() + m_requestDeadline;
        epoll_event event {};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = fd;
        ::epoll_ctl(m_epollFd, EPOLL_CTL_ADD, fd, &event);
        auto& added = *m_connections.emplace(fd, std::move(connection)).first->second;
        awaitHead(added);
    }
}

void Listener::awaitHead(Connection& connection)
{
    headArrived(connection);
    connection.awaitingHead = HeadWait { Clock::now(), ++m_headWaits };
    m_awaitingHead.emplace(*connection.awaitingHead, connection.fd);
}

void Listener::headArrived(Connection& connection)
{
    if (!connection.awaitingHead)
        return;
    m_awaitingHead.erase(*connection.awaitingHead);
    connection.awaitingHead.reset();
}

bool Listener::canGiveWay() const
{
    const auto when = nextGiveWay();
    return when && *when <= Clock::now();
}

// Closes the connection that has waited longest for a request head, if it
// has waited past headWait. Places free up no faster than those of a full
// listener whose connections came one by one would: under a flood of idle
// connections they free up evenly, not in bursts a head wait apart, so one
// that connects waits in the backlog for only a part of the head wait.
void Listener::giveWay()
{
    if (!canGiveWay())
        return;
    const auto interval = std::chrono::duration_cast<Clock::duration>(m_limits.headWait)
        / static_cast<Clock::rep>(std::max<std::size_t>(m_limits.maxConnections, 1));
    m_nextGiveWay = std::max(m_nextGiveWay, Clock::now() - kGiveWayBurst * interval) + interval;
    const int fd = m_awaitingHead.begin()->second;
    if (!m_connections[fd]->buffer.empty())
        answerAndForget(fd, "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    close(fd);
}

std::optional<Listener::Clock::time_point> Listener::nextGiveWay() const
{
    if (m_awaitingHead.empty())
        return std::nullopt;
    return std::max(m_nextGiveWay,
                    m_awaitingHead.begin()->first.first + std::chrono::duration_cast<Clock::duration>(m_limits.headWait));
}

void Listener::pauseAccepting()
{
    if (m_acceptPaused)
        return;
    epoll_event event {};
    event.events = 0;
    event.data.fd = m_listenFd;
    ::epoll_ctl(m_epollFd, EPOLL_CTL_MOD, m_listenFd, &event);
    m_acceptPaused = true;
}

void Listener::resumeAcceptingIfRoom()
{
    if (!m_acceptPaused)
        return;
    if (m_outOfDescriptors && m_descriptorRetry <= Clock::now())
        m_outOfDescriptors = false; // accept finds out whether they came back
    const bool full = m_connections.size() >= m_limits.maxConnections || m_outOfDescriptors;
    if (full && !canGiveWay())
        return;
    epoll_event event {};
    event.events = EPOLLIN;
    event.data.fd = m_listenFd;
    ::epoll_ctl(m_epollFd, EPOLL_CTL_MOD, m_listenFd, &event);
    m_acceptPaused = false;
    acceptAll();
}

void Listener::readFrom(Connection& connection)
{
    char chunk[64 * 1024];
    size_t readNow = 0;
    while (readNow < kReadPerTurn) {
        const ssize_t got = ::recv(connection.fd, chunk, sizeof chunk, 0);
        if (got == 0) {
            close(connection.fd);
            return;
        }
        if (got < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                break;
            close(connection.fd);
            return;
        }
        readNow += static_cast<size_t>(got);
        if (connection.tooLarge) {
            // Bytes past the dropped body are not read: the connection ends after the answer.
            connection.discarding -= std::min<unsigned long long>(connection.discarding, static_cast<size_t>(got));
            if (connection.discarding == 0)
                break;
            continue;
        }
        if (connection.buffer.size() + static_cast<size_t>(got) > kMaxBuffered) {
            close(connection.fd);
            return;
        }
        if (!hold(connection, connection.buffer.size() + static_cast<size_t>(got))) {
            refuseForMemory(connection);
            return;
        }
        connection.buffer.append(chunk, static_cast<size_t>(got));
    }
    advance(connection);
}

void Listener::advance(Connection& connection)
{
    if (connection.busy)
        return;
    if (connection.tooLarge) {
        if (connection.discarding == 0)
            handOff(connection, std::move(connection.buffer), true);
        return;
    }
    const auto frame = connection.framer.frame(connection.buffer);
    if (frame.kind != RequestFrame::Kind::Incomplete || connection.framer.headIsWhole())
        headArrived(connection);
    switch (frame.kind) {
    case RequestFrame::Kind::Incomplete:
        // A declared body is held from its head on, at what serving it will
        // cost: refused before it is sent.
        if (!hold(connection, HeldRequestBytes::kServedCopies * connection.framer.declaredLength())) {
            refuseForMemory(connection);
            return;
        }
        if (connection.framer.headIsWhole() && connection.framer.expectsContinue() && !connection.continued) {
            connection.continued = true;
            answerAndForget(connection.fd, "HTTP/1.1 100 Continue\r\n\r\n");
        }
        return;
    case RequestFrame::Kind::Whole: {
        // Served, it costs more than its bytes (a request without a declared
        // length, or one that came whole at once, is held at that only now).
        if (!hold(connection, HeldRequestBytes::kServedCopies * frame.length)) {
            refuseForMemory(connection);
            return;
        }
        std::string request;
        if (frame.length == connection.buffer.size()) {
            request = std::move(connection.buffer); // the usual case: nothing sent after it
            connection.buffer.clear();
        } else {
            request = connection.buffer.substr(0, frame.length);
            connection.buffer.erase(0, frame.length);
        }
        handOff(connection, std::move(request), false);
        return;
    }
    case RequestFrame::Kind::TooLarge: {
        // Keep the head for the answer; drop the body as it arrives. A client
        // waiting for "100 Continue" sends no body: answer it at once.
        const size_t bodyHere = connection.buffer.size() - frame.length;
        connection.buffer.resize(frame.length);
        connection.buffer.shrink_to_fit();
        release(connection, connection.buffer.size());
        connection.tooLarge = true;
        connection.discarding = connection.framer.expectsContinue() && bodyHere == 0
            ? 0
            : frame.bodyLength - std::min<unsigned long long>(frame.bodyLength, bodyHere);
        if (connection.discarding == 0)
            handOff(connection, std::move(connection.buffer), true);
        return;
    }
    case RequestFrame::Kind::Malformed:
        answerAndForget(connection.fd, "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        close(connection.fd);
        return;
    }
}

void Listener::handOff(Connection& connection, std::string request, bool closeAfter)
{
    connection.busy = true;
    connection.framer.reset();
    connection.tooLarge = false;
    connection.continued = false;
    connection.buffer.shrink_to_fit();
    ::epoll_ctl(m_epollFd, EPOLL_CTL_DEL, connection.fd, nullptr);
    closeAfter = closeAfter || ++connection.served >= kMaxRequestsPerConnection;
    const int fd = connection.fd;
    m_pool->enqueue([this, fd, request = std::move(request), closeAfter]() mutable {
        WholeRequestStream stream(fd, std::move(request), m_requestDeadline);
        bool closedByClient = false;
        const bool answered = m_http->serve(stream, closeAfter, closedByClient);
        finished(fd, answered && !closeAfter && !closedByClient);
    });
}

// The bytes a connection holds never shrink while it reads a request, and
// a request handed to a worker stays held until the worker is done with it.
bool Listener::hold(Connection& connection, unsigned long long bytes)
{
    if (bytes <= connection.held)
        return true;
    if (!m_held.take(static_cast<size_t>(bytes - connection.held)))
        return false;
    connection.held = static_cast<size_t>(bytes);
    return true;
}

void Listener::release(Connection& connection, size_t keep)
{
    if (connection.held <= keep)
        return;
    m_held.give(connection.held - keep);
    connection.held = keep;
}

void Listener::refuseForMemory(Connection& connection)
{
    answerAndForget(connection.fd, "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    close(connection.fd);
}

void Listener::finished(int fd, bool keepOpen)
{
    {
        std::lock_guard lock(m_finishedMutex);
        m_finished.emplace_back(fd, keepOpen);
    }
    wake();
}

void Listener::wake()
{
    const uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(m_wakeFd, &one, sizeof one);
}

void Listener::takeFinished()
{
    std::deque<std::pair<int, bool>> finished;
    {
        std::lock_guard lock(m_finishedMutex);
        finished.swap(m_finished);
    }
    for (const auto& [fd, keepOpen] : finished) {
        auto found = m_connections.find(fd);
        if (found == m_connections.end())
            continue;
        if (!keepOpen) {
            close(fd);
            continue;
        }
        auto& connection = *found->second;
        connection.busy = false;
        // The request the worker had is gone; what the client sent after it stays held.
        release(connection, connection.buffer.size());
        connection.deadline = Clock::now() + m_requestDeadline;
        awaitHead(connection);
        epoll_event event {};
        event.events = EPOLLIN | EPOLLRDHUP;
        event.data.fd = fd;
        ::epoll_ctl(m_epollFd, EPOLL_CTL_ADD, fd, &event);
        // The client may have sent its next request already.
        if (!connection.buffer.empty())
            advance(connection);
    }
}

void Listener::expireOverdue()
{
    const auto now = Clock::now();
    std::vector<int> overdue;
    for (const auto& [fd, connection] : m_connections) {
        if (!connection->busy && connection->deadline <= now)
            overdue.push_back(fd);
    }
    for (int fd : overdue) {
        if (!m_connections[fd]->buffer.empty() || m_connections[fd]->tooLarge)
            answerAndForget(fd, "HTTP/1.1 408 Request Timeout\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        close(fd);
    }
}

int Listener::millisecondsToNextDeadline() const
{
    auto next = Clock::time_point::max();
    for (const auto& [fd, connection] : m_connections) {
        if (!connection->busy)
            next = std::min(next, connection->deadline);
    }
    if (m_acceptPaused && nextGiveWay())
        next = std::min(next, *nextGiveWay());
    if (m_acceptPaused && m_outOfDescriptors)
        next = std::min(next, m_descriptorRetry);
    if (next == Clock::time_point::max())
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

void Listener::close(int fd)
{
    ::epoll_ctl(m_epollFd, EPOLL_CTL_DEL, fd, nullptr);
    ::close(fd);
    m_outOfDescriptors = false;
    if (auto found = m_connections.find(fd); found != m_connections.end()) {
        headArrived(*found->second);
        release(*found->second, 0);
        m_connections.erase(found);
    }
}

} // namespace refserver

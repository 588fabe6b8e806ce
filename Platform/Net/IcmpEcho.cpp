/*
 * Runs ICMP echo probes with one worker thread per started probe. start() launches the thread,
 * which resolves the host, opens the socket and then polls it for replies, while sendPing() builds
 * and sends requests on the caller's thread. Both sides share an IcmpEcho::Shared under its mutex,
 * and every worker event reaches the delegate through deliver() on the main run loop. The loop's
 * outstanding-I/O count goes up once in start() and once per request sent. It comes down when the
 * start resolves, when a reply arrives, when a reply window closes or when the worker ends.
 */
#include "Platform/Net/IcmpEcho.h"

#include "Platform/Foundation/RunLoop.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <set>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace net {

// State shared by the probe and its worker thread. The thread holds its own reference until run
// returns, so deliver() finds the reference expired once both sides have let go.
struct IcmpEcho::Shared {
    // Cleared by stop(). Queued events check it and are dropped, and the worker quits at its next
    // poll.
    std::atomic<bool> alive { true };
    std::mutex mutex;
    // Holds -1 until the worker opens the socket and again after the worker closes it; sendPing()
    // sends only while it is open.
    int fd { -1 };
    // True for a raw ICMP socket, whose received packets begin with the IPv4 header.
    bool raw { false };
    std::uint16_t identifier { 0 };
    in_addr target {};
    // Where requests go and replies must come from: the host, or the relay.
    sockaddr_in peer {};
    bool relayed { false };
    // Holds the sequences that were sent successfully; a reply carrying any other sequence is
    // unexpected.
    std::set<std::uint16_t> sent;
    // Holds the sequences already counted, so a repeated reply is reported as unexpected.
    std::set<std::uint16_t> answered;
    // Requests whose reply is awaited, until their reply window closes: they
    // count as the loop's outstanding I/O, so settle() waits for their replies.
    std::map<std::uint16_t, std::chrono::steady_clock::time_point> awaiting;
    // The wake pipe: stop() writes to wake[1], which makes the worker's poll on wake[0] return.
    int wake[2] { -1, -1 };
    std::thread worker;
};

namespace {

constexpr std::size_t kPayloadSize = 56;
// How long a request keeps the loop waiting for its reply (real time).
constexpr std::chrono::milliseconds kReplyWindow { 1000 };
// Polling in slices of this length lets a reply window close at most about 50 ms late, even when
// no packet arrives.
constexpr int kPollSliceMs = 50;
constexpr std::uint8_t kEchoRequest = 8;
constexpr std::uint8_t kEchoReply = 0;

// Starts at a random value per process, and each call takes the next value, wrapping from 65535 to
// 0. Raw probes in one process therefore get different identifiers.
std::uint16_t uniqueIdentifier()
{
    static std::atomic<std::uint16_t> next { static_cast<std::uint16_t>(std::random_device {}()) };
    return next.fetch_add(1);
}

// Sums big-endian 16-bit words, padding an odd last byte with zero, folds the carries back in and
// inverts the result. For example, bytes 01 02 03 give 0x0102 + 0x0300 = 0x0402, so 0xFBFD. It is
// called while the checksum field is still zero.
std::uint16_t checksum(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += (std::uint32_t(data[i]) << 8) | data[i + 1];
    if (size % 2)
        sum += std::uint32_t(data[size - 1]) << 8;
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

NetError posixError(int code)
{
    NetError e;
    e.domain = kPosixErrorDomain;
    e.code = code;
    e.localizedDescription = std::strerror(code);
    e.description = e.localizedDescription;
    return e;
}

NetError lookupError(int gaiCode)
{
    NetError e;
    e.domain = kNetworkErrorDomain;
    e.code = kHostLookupErrorCode;
    e.lookupFailureCode = gaiCode;
    e.localizedDescription = "The host could not be found.";
    e.description = "host lookup failed";
    return e;
}

// Runs fn on the main loop while the probe still exists.
void deliver(const std::shared_ptr<IcmpEcho::Shared>& shared, IcmpEcho* owner,
             std::function<void(IcmpEcho&, IcmpEchoDelegate&)> fn)
{
    // When the event runs on the main loop it checks the weak reference, the alive flag and the
    // delegate. Nothing therefore reaches the delegate after stop(), or when no delegate is set.
    std::weak_ptr<IcmpEcho::Shared> weak = shared;
    foundation::RunLoop::main().post([weak, owner, fn = std::move(fn)] {
        auto s = weak.lock();
        if (!s || !s->alive.load() || !owner->delegate())
            return;
        fn(*owner, *owner->delegate());
    });
}

// Ends the waits of requests whose window has closed (all of them when everything ends).
void closeReplyWindows(IcmpEcho::Shared& shared, bool all)
{
    // Each closed window balances one ioStarted() from sendPing(). The windows are counted under
    // the mutex, and ioFinished() is called only after the lock is released.
    int closed = 0;
    {
        std::lock_guard lock(shared.mutex);
        const auto now = std::chrono::steady_clock::now();
        for (auto it = shared.awaiting.begin(); it != shared.awaiting.end();) {
            if (all || it->second <= now) {
                it = shared.awaiting.erase(it);
                ++closed;
            } else {
                ++it;
            }
        }
    }
    for (int i = 0; i < closed; ++i)
        foundation::RunLoop::main().ioFinished();
}

void readReplies(const std::shared_ptr<IcmpEcho::Shared>& shared, IcmpEcho* owner)
{
    std::uint8_t buffer[2048];
    for (;;) {
        // Runs on every pass, including poll time-outs, so a window still closes when no traffic
        // comes.
        closeReplyWindows(*shared, false);
        pollfd fds[2] = { { shared->fd, POLLIN, 0 }, { shared->wake[0], POLLIN, 0 } };
        const int ready = ::poll(fds, 2, kPollSliceMs);
        if (ready < 0 && errno == EINTR)
            continue;
        // The loop ends on any poll error other than EINTR, on a readable or hung-up wake pipe, or
        // once alive is cleared. runStart then closes the socket.
        if (ready < 0 || (fds[1].revents & (POLLIN | POLLHUP)) || !shared->alive.load())
            return;
        if (!(fds[0].revents & POLLIN))
            continue;
        sockaddr_in from {};
        socklen_t fromLen = sizeof from;
        const ssize_t got = ::recvfrom(shared->fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (got <= 0)
            continue;
        std::size_t offset = 0;
        // A raw socket delivers the IPv4 header first. The low nibble of the first byte counts
        // 32-bit words, so 0x45 gives a 20-byte offset, and packets that are not IPv4 are skipped.
        if (shared->raw) {
            if ((buffer[0] >> 4) != 4)
                continue;
            offset = static_cast<std::size_t>(buffer[0] & 0x0f) * 4;
        }
        // The ICMP header needs 8 bytes: type, code, checksum, then the big-endian identifier and
        // sequence.
        if (static_cast<std::size_t>(got) < offset + 8)
            continue;
        const std::uint8_t* icmp = buffer + offset;
        // A raw socket sees every ICMP packet of the host: only echo replies
        // carrying this probe's identifier concern it.
        if (icmp[0] != kEchoReply)
            continue;
        const auto identifier = static_cast<std::uint16_t>((icmp[4] << 8) | icmp[5]);
        const auto sequence = static_cast<std::uint16_t>((icmp[6] << 8) | icmp[7]);
        if (identifier != shared->identifier)
            continue;
        bool counted = false;
        bool awaited = false;
        {
            std::lock_guard lock(shared->mutex);
            // Through a relay the source port must match as well; otherwise only the source
            // address is compared.
            const bool fromPeer = from.sin_addr.s_addr == shared->peer.sin_addr.s_addr
                && (!shared->relayed || from.sin_port == shared->peer.sin_port);
            // insert() fails for a sequence that was already answered, so a repeated reply is not
            // counted.
            if (fromPeer && shared->sent.count(sequence)
                && shared->answered.insert(sequence).second)
                counted = true;
            // awaited stays false for a reply that arrives after its window closed, because that
            // wait was already ended.
            if (counted)
                awaited = shared->awaiting.erase(sequence) > 0;
        }
        if (counted)
            deliver(shared, owner, [sequence](IcmpEcho& p, IcmpEchoDelegate& d) { d.didReceivePingResponsePacket(p, sequence); });
        else
            deliver(shared, owner, [](IcmpEcho& p, IcmpEchoDelegate& d) { d.didReceiveUnexpectedPacket(p); });
        // After the delivery is queued, so settle() sees one or the other.
        if (awaited)
            foundation::RunLoop::main().ioFinished();
    }
}

// The start is outstanding I/O until its start or failure event is queued.
void runStart(std::shared_ptr<IcmpEcho::Shared> shared, IcmpEcho* owner, std::string hostName, sockaddr_in relay);

// Whichever way runStart returns, all remaining reply windows are then closed, so every
// ioStarted() from sendPing() is balanced by the time the worker ends.
void run(std::shared_ptr<IcmpEcho::Shared> shared, IcmpEcho* owner, std::string hostName, sockaddr_in relay)
{
    runStart(shared, owner, std::move(hostName), relay);
    closeReplyWindows(*shared, true);
}

void runStart(std::shared_ptr<IcmpEcho::Shared> shared, IcmpEcho* owner, std::string hostName, sockaddr_in relay)
{
    addrinfo hints {};
    hints.ai_family = AF_INET;
    addrinfo* result = nullptr;
    const int gai = ::getaddrinfo(hostName.c_str(), nullptr, &hints, &result);
    if (gai != 0 || !result) {
        if (result)
            ::freeaddrinfo(result);
        // Each early return queues its failure event first and then balances start()'s
        // ioStarted(). A successful start keeps the same order.
        deliver(shared, owner, [gai](IcmpEcho& p, IcmpEchoDelegate& d) { d.didFailWithError(p, lookupError(gai)); });
        foundation::RunLoop::main().ioFinished();
        return;
    }
    const in_addr target = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
    ::freeaddrinfo(result);

    // start() sets sin_family only for a relay that was configured; otherwise the probe goes
    // straight to the host.
    const bool relayed = relay.sin_family == AF_INET;
    bool raw = !relayed;
    int fd = relayed ? ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP)
                     : ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    // A direct probe tries a raw socket first and falls back to an unprivileged datagram ICMP
    // socket, which counts as not raw.
    if (fd < 0 && !relayed) {
        raw = false;
        fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    }
    if (fd < 0) {
        const int err = errno;
        deliver(shared, owner, [err](IcmpEcho& p, IcmpEchoDelegate& d) { d.didFailWithError(p, posixError(err)); });
        foundation::RunLoop::main().ioFinished();
        return;
    }
    std::uint16_t identifier = uniqueIdentifier();
    // Binding to port 0 lets the kernel pick a port, and getsockname reads it back. It becomes the
    // identifier because replies carry that port rather than the value uniqueIdentifier chose.
    if (!raw && !relayed) {
        // The kernel stamps ping-socket requests with the socket's port.
        sockaddr_in local {};
        local.sin_family = AF_INET;
        socklen_t len = sizeof local;
        if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0) {
            const int err = errno;
            ::close(fd);
            deliver(shared, owner, [err](IcmpEcho& p, IcmpEchoDelegate& d) { d.didFailWithError(p, posixError(err)); });
            foundation::RunLoop::main().ioFinished();
            return;
        }
        identifier = ntohs(local.sin_port);
    }
    {
        // Published under the mutex before the start event, so sendPing() sees either a complete
        // setup or fd -1.
        std::lock_guard lock(shared->mutex);
        shared->fd = fd;
        shared->raw = raw;
        shared->identifier = identifier;
        shared->target = target;
        shared->relayed = relayed;
        if (relayed) {
            shared->peer = relay;
        } else {
            shared->peer.sin_family = AF_INET;
            shared->peer.sin_addr = target;
        }
    }
    char text[INET_ADDRSTRLEN] {};
    ::inet_ntop(AF_INET, &target, text, sizeof text);
    deliver(shared, owner, [address = std::string(text)](IcmpEcho& p, IcmpEchoDelegate& d) { d.didStartWithAddress(p, address); });
    foundation::RunLoop::main().ioFinished();

    readReplies(shared, owner);

    // Closed under the mutex, so a concurrent sendPing() sees either the open socket or fd -1.
    std::lock_guard lock(shared->mutex);
    ::close(shared->fd);
    shared->fd = -1;
}

} // namespace

IcmpEcho::IcmpEcho(std::string hostName) : m_hostName(std::move(hostName)) {}

void IcmpEcho::setRelay(std::string address, std::uint16_t port)
{
    m_relayAddress = std::move(address);
    m_relayPort = port;
}

IcmpEcho::~IcmpEcho()
{
    stop();
}

std::uint16_t IcmpEcho::identifier() const
{
    if (!m_shared)
        return 0;
    std::lock_guard lock(m_shared->mutex);
    return m_shared->identifier;
}

// Restarting first stops the previous run. A pipe failure is reported to the delegate at once, on
// this thread, and leaves the probe unstarted.
void IcmpEcho::start()
{
    stop();
    m_shared = std::make_shared<Shared>();
    if (::pipe2(m_shared->wake, O_CLOEXEC) != 0) {
        const NetError error = posixError(errno);
        m_shared.reset();
        if (m_delegate)
            m_delegate->didFailWithError(*this, error);
        return;
    }
    sockaddr_in relay {};
    if (!m_relayAddress.empty()) {
        // The relay must be a dotted IPv4 address with a non-zero port; otherwise EINVAL is
        // reported at once.
        if (::inet_pton(AF_INET, m_relayAddress.c_str(), &relay.sin_addr) != 1 || m_relayPort == 0) {
            const NetError error = posixError(EINVAL);
            stop();
            if (m_delegate)
                m_delegate->didFailWithError(*this, error);
            return;
        }
        relay.sin_family = AF_INET;
        relay.sin_port = htons(m_relayPort);
    }
    // Balanced by the worker's ioFinished() once its start or failure event is queued.
    foundation::RunLoop::main().ioStarted();
    // The thread receives its own copy of the shared pointer, and this object's address for
    // deliver().
    m_shared->worker = std::thread(run, m_shared, this, m_hostName, relay);
}

void IcmpEcho::sendPing()
{
    if (!m_shared)
        return;
    // The sequence advances even when nothing can be sent, and it wraps from 65535 to 0.
    const std::uint16_t sequence = m_nextSequence++;
    std::uint8_t packet[8 + kPayloadSize] {};
    packet[0] = kEchoRequest;
    long sent = -1;
    // Left unchanged when the socket is not open, either not yet or no longer, so the delegate
    // gets ENOTCONN.
    int err = ENOTCONN;
    {
        std::lock_guard lock(m_shared->mutex);
        if (m_shared->fd >= 0) {
            packet[4] = static_cast<std::uint8_t>(m_shared->identifier >> 8);
            packet[5] = static_cast<std::uint8_t>(m_shared->identifier & 0xff);
            packet[6] = static_cast<std::uint8_t>(sequence >> 8);
            packet[7] = static_cast<std::uint8_t>(sequence & 0xff);
            // The payload repeats the letters A to Z, so 56 bytes give A..Z, A..Z, A..D.
            for (std::size_t i = 0; i < kPayloadSize; ++i)
                packet[8 + i] = static_cast<std::uint8_t>('A' + i % 26);
            // The checksum covers the whole packet while its two checksum bytes are still zero.
            const std::uint16_t sum = checksum(packet, sizeof packet);
            packet[2] = static_cast<std::uint8_t>(sum >> 8);
            packet[3] = static_cast<std::uint8_t>(sum & 0xff);
            sockaddr_in to = m_shared->peer;
            // Recorded before sending, so a fast reply finds its sequence.
            m_shared->sent.insert(sequence);
            // Each recorded request raises the loop's outstanding I/O until its reply arrives, its
            // window closes or the worker ends.
            m_shared->awaiting[sequence] = std::chrono::steady_clock::now() + kReplyWindow;
            foundation::RunLoop::main().ioStarted();
            sent = ::sendto(m_shared->fd, packet, sizeof packet, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&to), sizeof to);
            err = errno;
            // A failed or short send undoes the record and its ioStarted() at once.
            if (sent != static_cast<long>(sizeof packet)) {
                m_shared->sent.erase(sequence);
                m_shared->awaiting.erase(sequence);
                foundation::RunLoop::main().ioFinished();
            }
        }
    }
    // Send events go to the delegate directly on the caller's thread, not through the run loop.
    if (!m_delegate)
        return;
    if (sent == static_cast<long>(sizeof packet))
        m_delegate->didSendPacket(*this, sequence);
    else
        m_delegate->didFailToSendPacket(*this, sequence, posixError(err));
}

// The order matters. alive is cleared and the pipe written before the join so that the worker's
// poll returns, and the pipe is closed only after the join because the worker still polls it.
void IcmpEcho::stop()
{
    if (!m_shared)
        return;
    m_shared->alive.store(false);
    if (m_shared->wake[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] auto ignored = ::write(m_shared->wake[1], &byte, 1);
    }
    if (m_shared->worker.joinable())
        m_shared->worker.join();
    for (int& fd : m_shared->wake) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    m_shared.reset();
}

} // namespace net

/*
 * Runs a scripted UDP authentication server for a dialer on one thread. start binds the main
 * socket, an optional decoy and gateway socket and a wake pipe; run then polls them. Each datagram
 * from the main socket is recorded, paired with the next scripted Action (or the default) and
 * passed to answer. answer dispatches on the request's code and identifier to phase1, phase2,
 * logout or pcLogin. A successful phase 1 opens a session keyed by the sender's address, which
 * phase 2 must match; a successful phase 2 keeps the account online until logout. Delayed answers
 * wait in m_pending, and m_mutex guards every field shared with the public calls.
 */
#include "RefServer/Dialer/AuthServer.h"

#include "RefServer/Dialer/CredentialCheck.h"
#include "RefServer/ServerSettings.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Security/Digest.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

namespace authserver {
namespace {

constexpr std::uint8_t kAttrCipher = 1, kAttrKey = 2, kAttrText18 = 18, kAttrVendor = 26, kAttr27 = 27,
                       kAttrDevice = 31, kAttrTag = 44, kAttr85 = 85;

// Binds a UDP socket on address and port. Port 0 lets the system choose, and the actual port is
// written to boundPort when one is given. A bad address or a failed bind closes the socket and
// returns -1.
int openBound(const std::string& address, std::uint16_t port, std::uint16_t* boundPort)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    if (boundPort)
        *boundPort = ntohs(a.sin_port);
    return fd;
}

// Fire-and-forget: the results of the address parse and the send are not checked, and MSG_NOSIGNAL
// keeps a send error from raising SIGPIPE.
void sendTo(int fd, const std::string& bytes, const std::string& address, std::uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    inet_pton(AF_INET, address.c_str(), &a.sin_addr);
    ::sendto(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

// The sixth byte is the sub-value's length, the data plus two: "x" gives 3.
std::string vendorValue(const std::string& data)
{
    // Six bytes of vendor header (vendor id and sub-type) precede the data.
    return std::string("\x00\x00\x63\x9c\x01", 5) + static_cast<char>(data.size() + 2) + data;
}

// The attributes of an accepted dial: two u32be numbers and three vendor values holding 9, 17 and
// 1 bytes of text.
std::vector<WireAttribute> acceptAttributes()
{
    return {
        { kAttr85, u32be(3600) },
        { kAttr27, u32be(7200) },
        { kAttrVendor, vendorValue("campus-01") },
        { kAttrVendor, vendorValue("gateway-long-name") },
        { kAttrVendor, vendorValue("x") },
    };
}

// A refusal is an answer of code 3 with the given identifier; the reason goes in as a type-18 text
// only when one is given.
std::string refusal(std::uint8_t identifier, const std::optional<std::string>& reason)
{
    std::vector<WireAttribute> attributes;
    if (reason)
        attributes.push_back({ kAttrText18, *reason });
    return buildAnswer(3, identifier, attributes);
}

} // namespace

AuthServer::AuthServer(Options options) : m_options(std::move(options)) {}

AuthServer::~AuthServer()
{
    stop();
}

// Seconds since start: the options' clock when one is set, else the steady clock, minus
// m_startedAt.
double AuthServer::now() const
{
    using namespace std::chrono;
    const double absolute = m_options.clock ? m_options.clock->now()
                                            : duration<double>(steady_clock::now().time_since_epoch()).count();
    return absolute - m_startedAt;
}

bool AuthServer::start()
{
    if (m_thread.joinable())
        return true;
    // m_startedAt is zeroed first so now() returns the absolute time, which then becomes the base.
    m_startedAt = 0;
    m_startedAt = now();
    // A dial is two exchanges, each within the dialer's deadline.
    m_sessionLifetime = m_options.sessionLifetime > 0 ? m_options.sessionLifetime
                                                      : 2 * foundation::Settings::number(refserver::kDialerTimeout);
    m_fd = openBound(m_options.address, m_options.port, &m_port);
    if (m_fd < 0)
        return false;
    // A decoy socket that fails to bind leaves m_decoyFd at -1, which later sends check for; a
    // gateway socket that fails stops the server.
    m_decoyFd = openBound(m_options.decoyAddress, 0, nullptr);
    if (m_options.gatewayPort) {
        m_gatewayFd = openBound(m_options.address, *m_options.gatewayPort, &m_gatewayPort);
        if (m_gatewayFd < 0) {
            stop();
            return false;
        }
    }
    // The wake pipe lets stop interrupt the blocking poll in run.
    if (::pipe2(m_wake, O_CLOEXEC) != 0) {
        stop();
        return false;
    }
    m_thread = std::thread([this] { run(); });
    return true;
}

// Writing a byte to the wake pipe makes run return. After the join, every descriptor is closed and
// reset to -1, so a second stop, or the destructor after one, does nothing more, and start can
// begin again.
void AuthServer::stop()
{
    if (m_wake[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] auto n = ::write(m_wake[1], &b, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    for (int* fd : { &m_fd, &m_decoyFd, &m_gatewayFd, &m_wake[0], &m_wake[1] }) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void AuthServer::addAccount(const std::string& account, const std::string& password)
{
    std::lock_guard lock(m_mutex);
    m_accounts[account] = password;
}

void AuthServer::pushAction(Action action)
{
    std::lock_guard lock(m_mutex);
    m_script.push_back(std::move(action));
}

void AuthServer::setDefaultAction(Action action)
{
    std::lock_guard lock(m_mutex);
    m_defaultAction = std::move(action);
}

std::vector<Record> AuthServer::records() const
{
    std::lock_guard lock(m_mutex);
    return m_records;
}

std::size_t AuthServer::recordCount() const
{
    std::lock_guard lock(m_mutex);
    return m_records.size();
}

std::optional<std::array<std::uint8_t, 20>> AuthServer::lastChallenge() const
{
    std::lock_guard lock(m_mutex);
    return m_lastChallenge;
}

std::vector<std::string> AuthServer::onlineAccounts() const
{
    std::lock_guard lock(m_mutex);
    std::vector<std::string> out;
    for (const auto& [account, _] : m_online)
        out.push_back(account);
    return out;
}

std::vector<std::string> AuthServer::pcHandOffAccounts() const
{
    std::lock_guard lock(m_mutex);
    return m_pcHandOffs;
}

std::size_t AuthServer::sessionCount() const
{
    std::lock_guard lock(m_mutex);
    return m_sessions.size();
}

// Called with m_mutex held. A new session from the same address replaces the earlier one, then the
// oldest sessions go until there is room; a maxSessions of 0 still allows one. m_sessionAges lists
// addresses oldest first, and each session keeps its iterator there for removal.
void AuthServer::openSession(const std::string& address, Session session)
{
    if (auto earlier = m_sessions.find(address); earlier != m_sessions.end())
        forgetSession(earlier);
    while (!m_sessions.empty() && m_sessions.size() >= std::max<std::size_t>(m_options.maxSessions, 1))
        forgetSession(m_sessions.find(m_sessionAges.front()));
    session.startedAt = now();
    session.age = m_sessionAges.insert(m_sessionAges.end(), address);
    m_sessions.emplace(address, std::move(session));
}

void AuthServer::forgetSession(std::map<std::string, Session>::iterator session)
{
    m_sessionAges.erase(session->second.age);
    m_sessions.erase(session);
}

// Sessions start in m_sessionAges order, so the scan stops at the first one younger than
// m_sessionLifetime.
void AuthServer::forgetExpiredSessions()
{
    const double t = now();
    while (!m_sessionAges.empty()) {
        const auto oldest = m_sessions.find(m_sessionAges.front());
        if (t - oldest->second.startedAt < m_sessionLifetime)
            return;
        forgetSession(oldest);
    }
}

void AuthServer::run()
{
    std::vector<char> buffer(65536);
    for (;;) {
        int timeoutMs = -1;
        {
            std::lock_guard lock(m_mutex);
            if (!m_pending.empty()) {
                double due = m_pending.front().due;
                for (const auto& p : m_pending)
                    due = std::min(due, p.due);
                // Sleeps until the earliest pending answer is due, rounding up so poll doesn't
                // wake a moment early. With nothing pending, -1 waits for a datagram or the wake
                // pipe.
                timeoutMs = std::max(0, static_cast<int>(std::ceil((due - now()) * 1000.0)));
            }
        }
        pollfd fds[3] = { { m_fd, POLLIN, 0 }, { m_wake[0], POLLIN, 0 }, { m_gatewayFd, POLLIN, 0 } };
        const int ready = ::poll(fds, m_gatewayFd >= 0 ? 3 : 2, timeoutMs);
        if (ready < 0 && errno != EINTR)
            return;
        // Any event on the wake pipe ends the thread.
        if (fds[1].revents)
            return;
        // A gateway datagram is handled before the due answers and the main socket.
        if (m_gatewayFd >= 0 && (fds[2].revents & POLLIN)) {
            sockaddr_in from {};
            socklen_t fromLen = sizeof from;
            const ssize_t got = ::recvfrom(m_gatewayFd, buffer.data(), buffer.size(), 0,
                                           reinterpret_cast<sockaddr*>(&from), &fromLen);
            if (got > 0)
                relayProbe(buffer.data(), static_cast<std::size_t>(got), from);
        }

        // Answers whose time has come.
        std::vector<Pending> due;
        {
            std::lock_guard lock(m_mutex);
            const double t = now();
            // Answers not yet due stay at the front; those that are due are moved out and sent
            // after the lock is released.
            auto it = std::partition(m_pending.begin(), m_pending.end(), [t](const Pending& p) { return p.due > t; });
            due.assign(it, m_pending.end());
            m_pending.erase(it, m_pending.end());
        }
        // An answer marked fromDecoy goes out on the decoy socket when that socket exists.
        for (const auto& p : due)
            sendTo(p.fromDecoy && m_decoyFd >= 0 ? m_decoyFd : m_fd, p.bytes, p.toAddress, p.toPort);

        if (!(fds[0].revents & POLLIN))
            continue;
        sockaddr_in from {};
        socklen_t fromLen = sizeof from;
        const ssize_t got = ::recvfrom(m_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &fromLen);
        if (got < 0)
            continue;
        char text[INET_ADDRSTRLEN] {};
        inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);

        std::lock_guard lock(m_mutex);
        // Expired sessions are dropped before each request is judged.
        forgetExpiredSessions();
        Record record;
        record.bytes.assign(buffer.data(), static_cast<std::size_t>(got));
        record.fromAddress = text;
        record.fromPort = ntohs(from.sin_port);
        record.receivedAt = now();
        Action action = m_defaultAction;
        // Scripted actions are used one per datagram, in the order they were pushed; once the
        // script is empty, each datagram gets the default action.
        if (!m_script.empty()) {
            action = m_script.front();
            m_script.pop_front();
        }
        auto reply = answer(record, action);
        if (reply && action.kind == Action::Kind::LongLengthField && reply->size() >= 4) {
            // Rewrites the big-endian length in bytes 2 and 3 to claim 40 bytes more than are
            // sent: a 20-byte answer claims 60.
            const std::size_t claimed = reply->size() + 40;
            (*reply)[2] = static_cast<char>((claimed >> 8) & 0xff);
            (*reply)[3] = static_cast<char>(claimed & 0xff);
        }
        if (reply) {
            record.answered = true;
            // With decoyFirst, a refusal from the decoy socket reaches the sender before the real
            // answer.
            if (action.decoyFirst && m_decoyFd >= 0)
                sendTo(m_decoyFd, buildAnswer(3, 1, { { kAttrText18, "decoy" } }), record.fromAddress, record.fromPort);
            // A positive delay queues the answer, due at receive time plus delay; run's poll
            // timeout picks it up.
            if (action.delay <= 0)
                sendTo(m_fd, *reply, record.fromAddress, record.fromPort);
            else
                m_pending.push_back({ record.receivedAt + action.delay, *reply, false, record.fromAddress, record.fromPort });
        }
        m_records.push_back(std::move(record));
        // Only the newest kMaxRecords records are kept.
        if (m_records.size() > kMaxRecords)
            m_records.erase(m_records.begin());
    }
}

// Answers an echo request on the gateway socket only when it comes from an address where an
// account is online. The reply is the echo reply a host beyond the gateway would send.
void AuthServer::relayProbe(const char* bytes, std::size_t size, const sockaddr_in& from)
{
    constexpr std::uint8_t kEchoRequest = 8, kEchoReply = 0;
    if (size < 8 || static_cast<std::uint8_t>(bytes[0]) != kEchoRequest)
        return;
    char text[INET_ADDRSTRLEN] {};
    inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    {
        std::lock_guard lock(m_mutex);
        const bool online = std::any_of(m_onlineFrom.begin(), m_onlineFrom.end(),
                                        [&](const auto& entry) { return entry.second == text; });
        if (!online)
            return;
    }
    // The outside host's answer: the same datagram as an echo reply.
    std::string reply(bytes, size);
    reply[0] = static_cast<char>(kEchoReply);
    // Zeroes the checksum field, then recomputes it over the whole datagram as the ones'
    // complement of the 16-bit big-endian sum, padding an odd last byte with zero.
    reply[2] = reply[3] = 0;
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2)
        sum += (std::uint32_t(static_cast<std::uint8_t>(reply[i])) << 8) | static_cast<std::uint8_t>(reply[i + 1]);
    if (size % 2)
        sum += std::uint32_t(static_cast<std::uint8_t>(reply[size - 1])) << 8;
    // Folds the carries back in: 0x1A002 becomes 0xA002 + 0x1 = 0xA003.
    while (sum >> 16)
        sum = (sum & 0xffff) + (sum >> 16);
    sum = ~sum & 0xffff;
    reply[2] = static_cast<char>(sum >> 8);
    reply[3] = static_cast<char>(sum & 0xff);
    ::sendto(m_gatewayFd, reply.data(), reply.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&from), sizeof from);
}

std::optional<std::string> AuthServer::answer(Record& record, const Action& action)
{
    std::string why;
    // A parse failure keeps the parser's reason as the verdict. The Silent, Raw and Oversized
    // actions below still apply; the other actions then give no answer.
    record.request = parseRequest(record.bytes, &why);
    if (!record.request) {
        record.verdict = why;
    }
    switch (action.kind) {
    case Action::Kind::Silent:
        if (record.verdict.empty())
            record.verdict = "ok";
        return std::nullopt;
    case Action::Kind::Raw:
        if (record.verdict.empty())
            record.verdict = "ok";
        return action.raw;
    case Action::Kind::Oversized: {
        auto attributes = acceptAttributes();
        // Pads with 200-byte attributes of type 99 until the accept answer reaches 5000 bytes.
        while (buildAnswer(2, 2, attributes).size() < 5000)
            attributes.push_back({ 99, std::string(200, 'p') });
        if (record.verdict.empty())
            record.verdict = "ok";
        return buildAnswer(2, 2, attributes);
    }
    default:
        break;
    }
    if (!record.request)
        return std::nullopt;
    const auto& request = *record.request;
    // Code 21 is the PC hand-off, whatever the identifier. Code 1 is dispatched on the identifier:
    // 1 is phase 1, 2 is phase 2 and 3 is logout.
    if (request.code == 21)
        return pcLogin(record, request);
    if (request.code != 1) {
        record.verdict = "unknown code";
        return std::nullopt;
    }
    switch (request.identifier) {
    case 1:
        return phase1(record, request, action);
    case 2:
        return phase2(record, request, action);
    case 3:
        return logout(record, request, action);
    default:
        record.verdict = "unknown identifier";
        return std::nullopt;
    }
}

std::optional<std::string> AuthServer::phase1(Record& record, const WireRequest& request, const Action& action)
{
    const auto cipher = request.first(kAttrCipher);
    const auto key = request.first(kAttrKey);
    const auto tag = request.first(kAttrTag);
    std::string why;
    std::optional<DecodedCredentials> credentials;
    // Checks run in order and the first failure gives the verdict; each check reads only what the
    // earlier ones have confirmed is present.
    if (request.attributes.size() != 3 || !cipher || !key || !tag)
        why = "phase 1 needs attributes 1, 2 and 44";
    else if (!isRequestTag(*tag))
        why = "bad request tag";
    else if (key->size() != 16 || !isPhase1Key(*key))
        why = "not a phase-1 key";
    else if (!(credentials = decodeCredentials(*key, *cipher, &why))) {
        // the decoder has said why
    } else if (!isDeviceHeader(credentials->header))
        why = "bad device header";
    else if (dotted(credentials->address) != record.fromAddress)
        why = "block address differs from the sender";
    // NoChallenge refuses even a valid request, with verdict "ok"; a failed request keeps its
    // reason as the verdict, but the refusal carries no text.
    if (!why.empty() || action.kind == Action::Kind::NoChallenge) {
        record.verdict = why.empty() ? "ok" : why;
        return refusal(1, std::nullopt);
    }
    record.verdict = "ok";
    Session session;
    session.plainBlock = credentials->plainBlock;
    session.account = credentials->account;
    session.password = credentials->password;
    // Each of the 20 challenge bytes is the low byte of one std::random_device call; the latest
    // challenge is kept for lastChallenge.
    std::random_device rd;
    for (auto& b : session.challenge)
        b = static_cast<std::uint8_t>(rd());
    m_lastChallenge = session.challenge;
    // ShortChallenge sends only the first challengeSize bytes, at most 20, while the session keeps
    // all 20.
    const std::size_t size = action.kind == Action::Kind::ShortChallenge ? std::min<std::size_t>(action.challengeSize, 20) : 20;
    const std::string challenge(reinterpret_cast<const char*>(session.challenge.data()), size);
    openSession(record.fromAddress, std::move(session));
    return buildAnswer(3, 1, { { kAttrText18, challenge } });
}

std::optional<std::string> AuthServer::phase2(Record& record, const WireRequest& request, const Action& action)
{
    const auto cipher = request.first(kAttrCipher);
    const auto key = request.first(kAttrKey);
    const auto tag = request.first(kAttrTag);
    const auto texts = request.all(kAttrDevice);
    std::string why;
    std::optional<DecodedCredentials> credentials;
    auto session = m_sessions.find(record.fromAddress);
    // A phase-2 key is 20 bytes: these four, then the first 16 challenge bytes. Only the last 16
    // are used to decode.
    const std::string one("\x00\x00\x00\x01", 4);
    if (request.attributes.size() != 7 || !cipher || !key || !tag || texts.size() != 4)
        why = "phase 2 needs attributes 1, 2, four 31 and 44";
    else if (!isRequestTag(*tag))
        why = "bad request tag";
    else if (texts[0].rfind("ver:", 0) != 0 || texts[1].rfind("os:", 0) != 0 || texts[2].rfind("model:", 0) != 0
             || texts[3].rfind("screen:", 0) != 0)
        why = "bad device texts";
    else if (session == m_sessions.end())
        why = "no phase 1 from this address";
    else if (key->size() != 20 || key->compare(0, 4, one) != 0
             || key->compare(4, 16, std::string(reinterpret_cast<const char*>(session->second.challenge.data()), 16)) != 0)
        why = "key is not the challenge";
    else if (!(credentials = decodeCredentials(key->substr(4), *cipher, &why))) {
        // the decoder has said why
    } else if (credentials->plainBlock != session->second.plainBlock)
        why = "block differs from phase 1";
    else if (dotted(credentials->address) != record.fromAddress)
        why = "block address differs from the sender";
    if (!why.empty()) {
        record.verdict = why;
        return refusal(2, why);
    }
    // The session is forgotten once the request checks pass, so after a Reject or a wrong password
    // the sender needs a fresh phase 1.
    const Session done = session->second;
    forgetSession(session);
    record.verdict = "ok";
    if (action.kind == Action::Kind::Reject)
        return refusal(2, action.reason);
    const auto account = m_accounts.find(done.account);
    if (account == m_accounts.end() || account->second != done.password) {
        record.verdict = "wrong account or password";
        return refusal(2, std::string("用户名或密码错误"));
    }
    // The online account keeps its challenge for logout and its address for relayProbe; the same
    // account dialing again overwrites both.
    m_online[done.account] = done.challenge;
    m_onlineFrom[done.account] = record.fromAddress;
    if (m_options.onEvent)
        m_options.onEvent("dial " + done.account);
    return buildAnswer(2, 2, acceptAttributes());
}

std::optional<std::string> AuthServer::logout(Record& record, const WireRequest& request, const Action& action)
{
    const auto cipher = request.first(kAttrCipher);
    const auto key = request.first(kAttrKey);
    const auto tag = request.first(kAttrTag);
    std::string why;
    std::optional<DecodedCredentials> credentials;
    // Besides the checks phase 1 makes, the key's first 16 bytes must equal the challenge stored
    // when the account went online.
    if (request.attributes.size() != 3 || !cipher || !key || !tag)
        why = "logout needs attributes 1, 2 and 44";
    else if (!isRequestTag(*tag))
        why = "bad request tag";
    else if (!(credentials = decodeCredentials(*key, *cipher, &why))) {
        // the decoder has said why
    } else if (!isDeviceHeader(credentials->header))
        why = "bad device header";
    else if (dotted(credentials->address) != record.fromAddress)
        why = "block address differs from the sender";
    else if (auto online = m_online.find(credentials->account);
             online == m_online.end()
             || key->compare(0, 16, std::string(reinterpret_cast<const char*>(online->second.data()), 16)) != 0)
        why = "key is not the challenge of the dial";
    if (!why.empty()) {
        record.verdict = why;
        return refusal(3, why);
    }
    record.verdict = "ok";
    // Reject refuses a valid logout and leaves the account online.
    if (action.kind == Action::Kind::Reject)
        return refusal(3, action.reason);
    m_online.erase(credentials->account);
    m_onlineFrom.erase(credentials->account);
    if (m_options.onEvent)
        m_options.onEvent("logout " + credentials->account);
    return buildAnswer(2, 3, {});
}

std::optional<std::string> AuthServer::pcLogin(Record& record, const WireRequest& request)
{
    std::string why;
    const auto texts = request.all(kAttrDevice);
    const auto payload = request.first(kAttrText18);
    std::optional<PcLogin> login;
    // Requires identifier 2, exactly two attributes (one device text and one type-18 payload) and
    // an all-zero authenticator.
    if (request.identifier != 2 || request.attributes.size() != 2 || texts.size() != 1 || !payload)
        why = "PC login needs attributes 31 and 18";
    else if (request.authenticator != std::string(16, '\0'))
        why = "authenticator is not zero";
    else if (texts[0].rfind("model:", 0) != 0 || texts[0].find(" os:") == std::string::npos)
        why = "bad device text";
    else if (!(login = decodePcLogin(*payload, &why))) {
        // the decoder has said why
    }
    if (!why.empty()) {
        record.verdict = why;
        // Success and failure both answer code 21 with identifier 2; only success carries the text
        // "ok".
        return buildAnswer(21, 2, {});
    }
    record.verdict = "ok";
    m_pcHandOffs.push_back(login->account);
    if (m_options.onEvent)
        m_options.onEvent("PC hand-off " + login->account);
    // Only the newest kMaxRecords hand-offs are kept.
    if (m_pcHandOffs.size() > kMaxRecords)
        m_pcHandOffs.erase(m_pcHandOffs.begin());
    return buildAnswer(21, 2, { { kAttrText18, "ok" } });
}

} // namespace authserver

#pragma once
// The reference dialer authentication server: one UDP socket on a chosen
// 127.0.0.N address, a thread that answers the four requests, and a script of
// misbehaviours for tests. Every datagram is recorded with the server's
// verdict on it.

#include "RefServer/Dialer/WirePacket.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct sockaddr_in;

namespace foundation {
class Clock;
}

namespace authserver {

// What the server does with the next request it receives (one action per request).
struct Action {
    enum class Kind {
        Answer,          // the normal answer
        Silent,          // records the request, answers nothing
        Reject,          // phase 2 or logout: code 3, with `reason` when set
        NoChallenge,     // phase 1: code 3 without attribute 18
        ShortChallenge,  // phase 1: a challenge of `challengeSize` bytes
        Raw,             // answers exactly `raw`
        Oversized,       // an accept padded past 4096 bytes
        LongLengthField, // the normal answer with a length field 40 bytes larger than sent
    };
    Action() = default;
    Action(Kind k) : kind(k) {}

    Kind kind { Kind::Answer };
    std::optional<std::string> reason;
    std::size_t challengeSize { 20 };
    std::string raw;
    double delay { 0 };                     // seconds before the answer goes out
    bool decoyFirst { false };              // a datagram from the decoy address goes out first
};

struct Record {
    std::string bytes;
    std::string fromAddress;
    std::uint16_t fromPort { 0 };
    double receivedAt { 0 };                // seconds since the server started
    std::optional<WireRequest> request;
    std::string verdict;                    // "ok" or why the request was refused
    bool answered { false };
};

struct Options {
    std::string address { "127.0.0.1" };
    std::uint16_t port { 0 };               // 0: the system chooses
    std::string decoyAddress { "127.0.0.2" };
    std::string secret;                     // for code-4 packets
    // The campus network's gateway for probe datagrams (on `address`): it
    // sends an echo request back as the reply only while an account dialled
    // from the sender's address is logged in. nullopt: none; 0: the system chooses.
    std::optional<std::uint16_t> gatewayPort;
    // Told (on the server's thread) of each accepted dial, logout and PC
    // hand-off: "dial demo", "logout demo", "PC hand-off demo".
    std::function<void(const std::string&)> onEvent;
    // A phase 1 waits this many seconds for its phase 2; 0: twice the
    // dialer's exchange deadline (setting DIALER_TIMEOUT, 5 s), read at start.
    double sessionLifetime { 0 };
    // At most this many phase 1s wait at once; past it the oldest is forgotten.
    std::size_t maxSessions { 65536 };
    // The source of time for session lifetimes; null: the system's steady clock.
    std::shared_ptr<const foundation::Clock> clock;
};

class AuthServer {
public:
    explicit AuthServer(Options options = {});
    ~AuthServer();
    AuthServer(const AuthServer&) = delete;
    AuthServer& operator=(const AuthServer&) = delete;

    bool start();
    void stop();
    std::uint16_t port() const { return m_port; }
    std::uint16_t gatewayPort() const { return m_gatewayPort; }
    const std::string& address() const { return m_options.address; }

    void addAccount(const std::string& account, const std::string& password);
    void pushAction(Action action);
    // Every later request gets this action once the queue is empty.
    void setDefaultAction(Action action);

    // Only the newest datagrams and hand-offs are kept, so a flood of
    // datagrams cannot grow the server without end.
    static constexpr std::size_t kMaxRecords = 1000;
    std::vector<Record> records() const;
    std::size_t recordCount() const;
    // The 20 challenge bytes of the last challenge sent.
    std::optional<std::array<std::uint8_t, 20>> lastChallenge() const;
    // Accounts logged in now (by dial) and PC hand-offs received.
    std::vector<std::string> onlineAccounts() const;
    std::vector<std::string> pcHandOffAccounts() const;
    // Phase 1s waiting for their phase 2 (expired ones are forgotten as datagrams arrive).
    std::size_t sessionCount() const;

private:
    struct Pending {
        double due;
        std::string bytes;
        bool fromDecoy;
        std::string toAddress;
        std::uint16_t toPort;
    };
    struct Session {
        std::string plainBlock;
        std::array<std::uint8_t, 20> challenge {};
        std::string account;
        std::string password;
        double startedAt { 0 };
        std::list<std::string>::iterator age; // its place in m_sessionAges
    };

    void run();
    void relayProbe(const char* bytes, std::size_t size, const sockaddr_in& from);
    double now() const;
    void openSession(const std::string& address, Session session);
    void forgetSession(std::map<std::string, Session>::iterator session);
    void forgetExpiredSessions();
    std::optional<std::string> answer(Record& record, const Action& action);
    std::optional<std::string> phase1(Record& record, const WireRequest& request, const Action& action);
    std::optional<std::string> phase2(Record& record, const WireRequest& request, const Action& action);
    std::optional<std::string> logout(Record& record, const WireRequest& request, const Action& action);
    std::optional<std::string> pcLogin(Record& record, const WireRequest& request);

    Options m_options;
    int m_fd { -1 };
    int m_decoyFd { -1 };
    int m_gatewayFd { -1 };
    std::uint16_t m_gatewayPort { 0 };
    int m_wake[2] { -1, -1 };
    std::uint16_t m_port { 0 };
    std::thread m_thread;
    double m_startedAt { 0 };

    mutable std::mutex m_mutex;
    std::deque<Action> m_script;
    Action m_defaultAction;
    std::vector<Record> m_records;
    std::map<std::string, std::string> m_accounts;
    std::map<std::string, Session> m_sessions;        // by source address: a phase 1 waiting for its phase 2
    std::list<std::string> m_sessionAges;             // their addresses, oldest first
    double m_sessionLifetime { 0 };
    std::map<std::string, std::array<std::uint8_t, 20>> m_online; // account -> challenge of its dial
    std::map<std::string, std::string> m_onlineFrom;              // account -> address it dialled from
    std::vector<std::string> m_pcHandOffs;
    std::optional<std::array<std::uint8_t, 20>> m_lastChallenge;
    std::vector<Pending> m_pending;
};

} // namespace authserver

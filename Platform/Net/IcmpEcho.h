#pragma once
// ICMP echo probes towards one host. start() looks the host up and opens a
// socket off the main thread; every event reaches the delegate on the main
// run loop. A raw ICMP socket is used when the process may open one, else the
// system's unprivileged ping socket. Only echo replies (type 0) with the
// probe's own identifier, a sequence it sent and the probed address count,
// and each sequence counts once. A probe stops when it is destroyed; events
// still on their way are then dropped.
//
// With a relay, the probe still looks its host up, but each echo request goes
// as a UDP datagram to the relay, which stands in for the network between
// (a gateway on a test bench); a datagram the relay sends back is the host's
// reply and passes the same checks.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace net {

// An error in the shape the platform's network framework reports.
struct NetError {
    std::string domain;
    int code { 0 };
    std::optional<int> lookupFailureCode;  // getaddrinfo's code, for host lookup failures
    std::string failureReason;
    std::string localizedDescription;
    std::string description;
};

constexpr const char* kNetworkErrorDomain = "kCFErrorDomainCFNetwork";
constexpr int kHostLookupErrorCode = 2;
constexpr const char* kPosixErrorDomain = "NSPOSIXErrorDomain";

class IcmpEcho;

class IcmpEchoDelegate {
public:
    virtual ~IcmpEchoDelegate() = default;
    virtual void didStartWithAddress(IcmpEcho&, const std::string& /*address*/) {}
    virtual void didFailWithError(IcmpEcho&, const NetError&) {}
    virtual void didSendPacket(IcmpEcho&, std::uint16_t /*sequence*/) {}
    virtual void didFailToSendPacket(IcmpEcho&, std::uint16_t /*sequence*/, const NetError&) {}
    virtual void didReceivePingResponsePacket(IcmpEcho&, std::uint16_t /*sequence*/) {}
    virtual void didReceiveUnexpectedPacket(IcmpEcho&) {}
};

class IcmpEcho {
public:
    explicit IcmpEcho(std::string hostName);
    ~IcmpEcho();
    IcmpEcho(const IcmpEcho&) = delete;
    IcmpEcho& operator=(const IcmpEcho&) = delete;

    const std::string& hostName() const { return m_hostName; }
    // The delegate must outlive the probe (its owner holds the probe).
    void setDelegate(IcmpEchoDelegate* delegate) { m_delegate = delegate; }
    IcmpEchoDelegate* delegate() const { return m_delegate; }

    // Before start(): the relay's dotted IPv4 address and UDP port.
    void setRelay(std::string address, std::uint16_t port);

    void start();
    // One echo request with the default payload. Before the start event nothing can be sent.
    void sendPing();
    void stop();

    std::uint16_t identifier() const;
    std::uint16_t nextSequence() const { return m_nextSequence; }

    struct Shared;

private:
    std::string m_hostName;
    std::string m_relayAddress;
    std::uint16_t m_relayPort { 0 };
    IcmpEchoDelegate* m_delegate { nullptr };
    std::shared_ptr<Shared> m_shared;
    std::uint16_t m_nextSequence { 0 };
};

} // namespace net

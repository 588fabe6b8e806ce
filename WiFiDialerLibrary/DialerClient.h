#pragma once
// The process-wide dialer client: up to ten server entries and the UDP
// exchange. An exchange is one datagram out and at most one back before the
// deadline (setting DIALER_TIMEOUT, 5 s); it blocks the calling thread.

#include "WiFiDialerLibrary/DialerPacket.h"

#include "Platform/Net/UdpSocket.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dialer {

constexpr std::size_t kMaxServerEntries = 10;

struct ServerEntry {
    std::string hostName;
    std::uint16_t port { 0 };
    std::string secret;             // serves only the code-4 authenticator
    DialerPacket answer;            // the answer of the last exchange through this entry
    std::size_t answerCount { 0 };
};

class DialerClient {
public:
    // Opens and binds the client's own socket (it carries no traffic; only a
    // bound client takes entries). No host name binds to any local address.
    DialerClient(std::uint16_t localPort, const std::optional<std::string>& localHostName);

    // Created before the app runs, lives to the end of the process.
    static DialerClient& shared();
    // A fresh client as at program start (tests).
    static void resetShared();

    bool isBound() const { return m_bound; }
    std::size_t entryCount() const { return m_entries.size(); }
    std::size_t currentIndex() const { return m_current; }
    const std::vector<ServerEntry>& entries() const { return m_entries; }

    // 0, or -1 when not bound or already holding ten entries.
    int registerServerEntry(const std::string& hostName, std::uint16_t port, const std::string& secret);

    // Offers the packet to the current entry and makes one exchange on the
    // request's socket, which is closed in every outcome. No answer moves the
    // current index on by one.
    const DialerPacket* send(DialerPacket& packet, std::optional<net::UdpSocket> socket);

private:
    bool exchange(ServerEntry& entry, DialerPacket& packet, net::UdpSocket& socket);

    net::UdpSocket m_socket;
    bool m_bound { false };
    std::vector<ServerEntry> m_entries;
    std::size_t m_current { 0 };
};

// The destination port of every exchange (setting DIALER_PORT, 28888).
std::uint16_t dialerServerPort();
// The exchange deadline in seconds (setting DIALER_TIMEOUT, 5).
double dialerTimeout();

} // namespace dialer

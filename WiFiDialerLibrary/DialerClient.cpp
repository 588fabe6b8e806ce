/*
 * Holds the process-wide client, its list of server entries and the round-robin index that picks
 * one, and carries out each request as one UDP exchange. send takes the current entry and hands
 * over to exchange. exchange zeroes or signs the authenticator, sends to the address in
 * DialerState, and waits for a reply from that address until the timeout. A failed exchange moves
 * the index on, so the next send tries the next entry. Port and timeout are read from settings at
 * every exchange.
 */
#include "WiFiDialerLibrary/DialerClient.h"

#include "WiFiDialerLibrary/DialerSettings.h"
#include "WiFiDialerLibrary/DialerState.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Net/NameLookup.h"

#include <chrono>
#include <cstdio>
#include <memory>

namespace dialer {
namespace {

// A function-local static, so the slot is initialised on first use even when shared() runs during
// this file's static initialisation.
std::unique_ptr<DialerClient>& sharedSlot()
{
    static std::unique_ptr<DialerClient> client;
    return client;
}

// The client exists before any screen does, as the platform's module
// initialiser made it.
const bool g_createdAtStart = (DialerClient::shared(), true);

} // namespace

std::uint16_t dialerServerPort()
{
    // Defaults are registered before each read, so the setting has a value even if nothing
    // registered them earlier.
    registerDialerDefaults();
    return static_cast<std::uint16_t>(foundation::Settings::number(kDialerPort));
}

double dialerTimeout()
{
    registerDialerDefaults();
    return foundation::Settings::number(kDialerTimeout);
}

DialerClient::DialerClient(std::uint16_t localPort, const std::optional<std::string>& localHostName)
{
    auto socket = net::UdpSocket::open();
    // Any early return leaves m_bound false, and registerServerEntry then refuses every entry.
    if (!socket)
        return;
    m_socket = std::move(*socket);
    m_socket.setReuseAddress(true);
    m_socket.setNoSigPipe();
    std::string localAddress;
    if (localHostName) {
        const auto addresses = net::resolveIPv4(*localHostName);
        if (addresses.empty())
            return;
        localAddress = addresses.front();
    }
    if (m_socket.bind(localAddress, localPort)) {
        m_socket.setNonBlocking(true);
        m_bound = true;
    }
}

DialerClient& DialerClient::shared()
{
    auto& slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<DialerClient>(0, std::nullopt);
    return *slot;
}

void DialerClient::resetShared()
{
    sharedSlot() = std::make_unique<DialerClient>(0, std::nullopt);
}

int DialerClient::registerServerEntry(const std::string& hostName, std::uint16_t port, const std::string& secret)
{
    if (!m_bound || m_entries.size() >= kMaxServerEntries)
        return -1;
    m_entries.push_back(ServerEntry { hostName, port, secret, {}, 0 });
    return 0;
}

const DialerPacket* DialerClient::send(DialerPacket& packet, std::optional<net::UdpSocket> socket)
{
    if (m_entries.empty())
        return nullptr;   // the socket closes as it goes out of scope
    // Keeps the index inside the list before it is used.
    if (m_current >= m_entries.size())
        m_current = 0;
    auto& entry = m_entries[m_current];
    net::UdpSocket requestSocket = socket ? std::move(*socket) : net::UdpSocket();
    const bool answered = exchange(entry, packet, requestSocket);
    requestSocket.close();
    // The pointer refers to the entry's answer. It stays valid only until m_entries reallocates or
    // the next exchange through this entry overwrites it.
    if (answered)
        return &entry.answer;
    // Example: with three entries and index 2, a failed exchange sets the index to 0.
    m_current = (m_current + 1) % m_entries.size();
    return nullptr;
}

bool DialerClient::exchange(ServerEntry& entry, DialerPacket& packet, net::UdpSocket& socket)
{
    socket.setReuseAddress(true);
    socket.setNoSigPipe();
    socket.setNonBlocking(true);

    // The authenticator is rewritten only here, after all attributes are in place, because code 4
    // signs the packet's whole bytes.
    if (packet.code() == kCodePcLogin)
        packet.zeroAuthenticator();
    else if (packet.code() == kCodeSecretSigned)
        packet.signWithSecret(entry.secret);

    const auto& server = DialerState::shared().serverAddress;
    // Only a dotted IPv4 server address is sent to; a host name makes sent -1 and fails the
    // exchange without any name lookup.
    const bool dotted = net::parseDottedIPv4(server).has_value();
    const long sent = dotted ? socket.sendTo(packet.bytes(), server, dialerServerPort()) : -1;
    std::printf("send number is %d\n", static_cast<int>(sent));
    std::fflush(stdout);
    if (sent < 0)
        return false;

    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so datagrams from other addresses do not extend the wait; each
    // pass waits only for the time still left.
    const auto deadline = Clock::now() + std::chrono::duration<double>(dialerTimeout());
    for (;;) {
        const double left = std::chrono::duration<double>(deadline - Clock::now()).count();
        if (left <= 0 || !socket.waitReadable(left))
            return false;
        // Every datagram, including one that is then dropped for its address, lands in the entry's
        // answer buffer; markReceived and answerCount change only on acceptance.
        const auto datagram = socket.receiveFrom(entry.answer.receiveBuffer(), kPacketCapacity);
        if (!datagram)
            return false;
        // Only the server's address may answer; anything else is dropped and the wait goes on.
        if (datagram->fromAddress != server)
            continue;
        // An empty datagram from the server ends the exchange as unanswered.
        if (datagram->count == 0)
            return false;
        entry.answer.markReceived(datagram->count);
        entry.answerCount = datagram->count;
        return true;
    }
}

} // namespace dialer

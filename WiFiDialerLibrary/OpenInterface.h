#pragma once
// The dialer's face towards the WiFi screens: dial, logout, the PC dialer
// code check and hand-off, the WiFi address, and the network probes with their
// verdict. Everything runs on the main thread; the operations that make
// requests block it for their exchanges. The protocol state and the probe
// counters are process-wide, so every OpenInterface sees the same dial.
//
// Results: std::nullopt stands for nil (success), a text is the error shown.

#include "WiFiDialerLibrary/DialerRequests.h"

#include "Platform/Net/IcmpEcho.h"

#include <memory>
#include <optional>
#include <string>

class OpenInterface : public net::IcmpEchoDelegate {
public:
    OpenInterface() = default;
    ~OpenInterface() override = default;
    OpenInterface(const OpenInterface&) = delete;
    OpenInterface& operator=(const OpenInterface&) = delete;

    std::optional<std::string> startDialsetUsername(const std::optional<std::string>& username,
                                                    const std::optional<std::string>& password);
    std::optional<std::string> disconnect();
    int checkValide(const std::optional<std::string>& text);
    int sendUserAccount(const std::optional<std::string>& account, const std::optional<std::string>& password,
                        const std::optional<std::string>& code);
    std::string newgetIPAddress();
    // What became of the PC-login request of the last sendUserAccount on this
    // object; nullopt when it sent none (invalid code, no server, too long).
    std::optional<dialer::PcLoginOutcome> lastPcLoginOutcome() const { return m_lastPcLoginOutcome; }

    int sendPingPk();
    int isWiFi();
    int getPingResult();
    void ping_insideInternet();
    void ping_outsideInternet();
    void sendPing(net::IcmpEcho& pinger);
    static std::string shortErrorFromError(const net::NetError& error);

    std::unique_ptr<net::IcmpEcho> insidepinger;
    std::unique_ptr<net::IcmpEcho> outsidepinger0;
    std::unique_ptr<net::IcmpEcho> outsidepinger1;
    std::unique_ptr<net::IcmpEcho> outsidepinger2;
    std::unique_ptr<net::IcmpEcho> outsidepinger3;
    std::unique_ptr<net::IcmpEcho> outsidepinger4;

    // The probes' events.
    void didStartWithAddress(net::IcmpEcho& pinger, const std::string& address) override;
    void didFailWithError(net::IcmpEcho& pinger, const net::NetError& error) override;
    void didSendPacket(net::IcmpEcho& pinger, std::uint16_t sequence) override;
    void didFailToSendPacket(net::IcmpEcho& pinger, std::uint16_t sequence, const net::NetError& error) override;
    void didReceivePingResponsePacket(net::IcmpEcho& pinger, std::uint16_t sequence) override;
    void didReceiveUnexpectedPacket(net::IcmpEcho& pinger) override;

    // Error texts of the dialer.
    static constexpr const char* kErrorText = "error";
    static constexpr const char* kServerTimeoutText = "服务器超时";
    static constexpr const char* kAuthenticationFailedText = "认证失败";
    static constexpr const char* kTooLongText = "账号或密码过长";

private:
    bool isInside(const net::IcmpEcho& pinger) const { return insidepinger && insidepinger.get() == &pinger; }
    std::unique_ptr<net::IcmpEcho> startPinger(const std::string& hostName, bool viaGateway);

    std::optional<dialer::PcLoginOutcome> m_lastPcLoginOutcome;
};

#pragma once
// Reports the device's push token to the push-token registrar: one 80-byte
// datagram (big-endian: 16-bit 3, the mobile number as a 64-bit integer,
// 16-bit 3, 32-bit 64, then the 64 token characters) sent 5 seconds after
// each request. The object keeps itself alive until its report has run, and
// closes its socket once the datagram has gone.

#include "Platform/Net/UdpSocket.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class MessageUdpSocket : public std::enable_shared_from_this<MessageUdpSocket> {
public:
    static constexpr double kReportDelay = 5.0;
    static constexpr std::size_t kDatagramSize = 80;
    static constexpr std::size_t kTokenLength = 64;
    static constexpr std::uint16_t kDefaultPort = 8081;

    // init: opens the socket.
    static std::shared_ptr<MessageUdpSocket> create();

    // Schedules the report on the main run loop; the token is read when it sends.
    void sendApnsData();

    // The datagram for a mobile number and a token text: the token's first 64
    // bytes, a shorter one padded with zero bytes.
    static std::string datagram(std::int64_t mobile, const std::string& token);
    // The profile's mobile text as a 64-bit integer: blanks, a sign, then the
    // leading digits; no digits give 0, and values beyond the range stop at its limit.
    static std::int64_t mobileNumber(const std::string& text);
    // The registrar's address and port from the setting PUSH_REGISTRAR ("host:port").
    static std::string registrarAddress();
    static std::uint16_t registrarPort();

    std::optional<net::UdpSocket> udpSocket;

private:
    MessageUdpSocket() = default;
    void sendReport();
    void closeSocket();
};

/*
 * Sends the push-token report. create opens the socket; sendApnsData schedules sendReport on the
 * main run loop after the delay, and the captured shared pointer keeps the object alive until
 * then. sendReport reads the token from the app delegate at send time, builds the datagram from
 * the stored mobile text and sends it to the PUSH_REGISTRAR host and port. It logs the outcome and
 * closes the socket whether or not the send succeeded.
 */
#include "Class/Core/Shell/MessageUdpSocket.h"

#include "Class/Core/Shell/AppDelegate.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Views/Application.h"

#include <cctype>
#include <cstdlib>
#include <limits>

namespace {

void appendBigEndian(std::string& bytes, std::uint64_t value, int width)
{
    // Writes width bytes, highest first: value 3 with width 2 gives 0x00 then 0x03.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xff));
}

std::string currentDeviceToken()
{
    auto delegate = std::dynamic_pointer_cast<AppDelegate>(ui::Application::shared().delegate());
    // An empty token when the application's delegate is not an AppDelegate.
    return delegate ? delegate->deviceToken : std::string();
}

} // namespace

std::shared_ptr<MessageUdpSocket> MessageUdpSocket::create()
{
    auto socket = std::shared_ptr<MessageUdpSocket>(new MessageUdpSocket());
    socket->udpSocket = net::UdpSocket::open();
    return socket;
}

void MessageUdpSocket::sendApnsData()
{
    foundation::RunLoop::main().after(kReportDelay, [self = shared_from_this()] { self->sendReport(); });
}

void MessageUdpSocket::sendReport()
{
    const auto token = currentDeviceToken();
    // Without a token nothing is sent, but the socket is still closed.
    if (token.empty()) {
        closeSocket();
        return;
    }
    const auto mobile = mobileNumber(foundation::UserDefaults::standard().stringForKey("mobile"));
    const auto bytes = datagram(mobile, token);
    // Counts as sent only when the whole datagram length went out.
    const bool sent = udpSocket && udpSocket->isOpen()
        && udpSocket->sendTo(bytes, registrarAddress(), registrarPort()) == static_cast<long>(bytes.size());
    foundation::log(sent ? "消息已经发送" : "消息未发出");
    closeSocket();
}

void MessageUdpSocket::closeSocket()
{
    if (!udpSocket || !udpSocket->isOpen())
        return;
    udpSocket->close();
    foundation::log("链接已断开");
}

std::string MessageUdpSocket::datagram(std::int64_t mobile, const std::string& token)
{
    std::string bytes;
    bytes.reserve(kDatagramSize);
    appendBigEndian(bytes, 3, 2);
    appendBigEndian(bytes, static_cast<std::uint64_t>(mobile), 8);
    appendBigEndian(bytes, 3, 2);
    // The header is 2 + 8 + 2 + 4 = 16 bytes, and the 64-byte token field brings it to 80. The
    // length field is 64 even for a shorter token.
    appendBigEndian(bytes, kTokenLength, 4);
    bytes += token.substr(0, kTokenLength);
    // Pads a short token with zero bytes up to kDatagramSize.
    bytes.resize(kDatagramSize, '\0');
    return bytes;
}

std::int64_t MessageUdpSocket::mobileNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = text[i] - '0';
        // The limit is checked before multiplying: a value of 922337203685477580 followed by digit
        // 8 exceeds (max - 8) / 10, so max is returned.
        if (!negative && value > (kMax - digit) / 10)
            return kMax;
        if (negative && value < (kMin + digit) / 10)
            return kMin;
        // A negative number is built as a negative value, so the minimum stays reachable without
        // overflow.
        value = value * 10 + (negative ? -digit : digit);
    }
    return value;
}

std::string MessageUdpSocket::registrarAddress()
{
    const auto setting = foundation::Settings::get("PUSH_REGISTRAR");
    // Without a colon, rfind gives npos and the whole setting is the host.
    return setting.substr(0, setting.rfind(':'));
}

std::uint16_t MessageUdpSocket::registrarPort()
{
    const auto setting = foundation::Settings::get("PUSH_REGISTRAR");
    const auto colon = setting.rfind(':');
    if (colon == std::string::npos)
        return kDefaultPort;
    // The port text is read by numberIn within the port range, with kDefaultPort as the fallback.
    return static_cast<std::uint16_t>(
        foundation::Settings::numberIn("PUSH_REGISTRAR", setting.substr(colon + 1), kDefaultPort, foundation::kPortRange));
}

/*
 * Tests the registrar report: the static helpers that build the 80-byte datagram, read a mobile
 * number from text, and take the registrar's address and port from the PUSH_REGISTRAR setting. The
 * later tests run a whole app whose reports are sent after a delay. The fixture's startWithToken
 * launches, waits for the device token, advances past kReportDelay and then drains the three
 * start-up reports, so each test counts only its own. The registrar fake collects the datagrams it
 * receives, and advance moves the test clock so that timed sends fire.
 */
#include "Tests/Core/AppDelegateTestSupport.h"

#include "Class/Core/Shell/MessageUdpSocket.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Tests/Support/NumberSettingCases.h"

#include <limits>

namespace coretest {
namespace {

const std::string kToken = "0a1b2c3d4e5f60718293a4b5c6d7e8f900112233445566778899aabbccddeeff";

// Writes the low width bytes of value, most significant first; bigEndian(3, 2) gives the bytes
// 0x00, 0x03.
std::string bigEndian(std::uint64_t value, int width)
{
    std::string bytes;
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    return bytes;
}

// Every datagram has the same layout: a two-byte 3, the eight-byte mobile, another two-byte 3, a
// four-byte 64 and then a 64-byte token field. A longer token is cut to 64 bytes and a shorter one
// is padded with NULs, so "abcd" becomes its 4 bytes plus 60 zeros.
TEST(MessageUdpSocketDatagram, Layout)
{
    const struct {
        std::int64_t mobile;
        std::string token;
        std::string tokenField;
    } cases[] = {
        { 13800138000, kToken, kToken },
        { 0, kToken, kToken },
        { -1, kToken, kToken },
        { 13800138000, kToken + "ffff", kToken },
        { 13800138000, "abcd", "abcd" + std::string(60, '\0') },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mobile);
        const auto bytes = MessageUdpSocket::datagram(c.mobile, c.token);
        ASSERT_EQ(bytes.size(), 80u);
        EXPECT_EQ(bytes.substr(0, 2), bigEndian(3, 2));
        // A negative mobile goes out as its two's-complement bits, so -1 is sent as eight 0xff
        // bytes.
        EXPECT_EQ(bytes.substr(2, 8), bigEndian(static_cast<std::uint64_t>(c.mobile), 8));
        EXPECT_EQ(bytes.substr(10, 2), bigEndian(3, 2));
        EXPECT_EQ(bytes.substr(12, 4), bigEndian(64, 4));
        EXPECT_EQ(bytes.substr(16), c.tokenField);
    }
}

// Leading spaces and one sign are accepted, and reading stops at the first non-digit. Values past
// the int64 range clamp to its limits instead of wrapping, and text with no digits, including "-
// 5", gives 0.
TEST(MessageUdpSocketDatagram, MobileNumberText)
{
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    const struct {
        const char* text;
        std::int64_t value;
    } cases[] = {
        { "", 0 },
        { "13800138000", 13800138000 },
        { "  13800138000", 13800138000 },
        { "+86", 86 },
        { "-5", -5 },
        { "138abc", 138 },
        { "abc", 0 },
        { "- 5", 0 },
        { "9223372036854775807", kMax },
        { "99999999999999999999", kMax },
        { "-9223372036854775808", kMin },
        { "-99999999999999999999", kMin },
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageUdpSocket::mobileNumber(c.text), c.value) << '"' << c.text << '"';
}

// A setting with no port, or a port that is not a number, falls back to 8081 and keeps the
// address.
TEST(MessageUdpSocketDatagram, RegistrarFromTheSetting)
{
    const struct {
        const char* setting;
        const char* address;
        std::uint16_t port;
    } cases[] = {
        { "127.0.0.1:8081", "127.0.0.1", 8081 },
        { "127.0.0.2:9000", "127.0.0.2", 9000 },
        { "127.0.0.1", "127.0.0.1", 8081 },
        { "127.0.0.1:x", "127.0.0.1", 8081 },
    };
    for (const auto& c : cases) {
        foundation::Settings::set("PUSH_REGISTRAR", c.setting);
        EXPECT_EQ(MessageUdpSocket::registrarAddress(), c.address) << c.setting;
        EXPECT_EQ(MessageUdpSocket::registrarPort(), c.port) << c.setting;
    }
    // Clearing the override keeps this setting from reaching later tests.
    foundation::Settings::clearOverrides();
}

// Runs the shared port cases through the setting, each written as a loopback address with that
// port, with kDefaultPort passed as the default.
TEST(MessageUdpSocketDatagram, TheRegistrarsPortTakesOneTo65535)
{
    testsupport::expectNumberCases(
        "PUSH_REGISTRAR", MessageUdpSocket::kDefaultPort, testsupport::portCases(),
        [] { return double(MessageUdpSocket::registrarPort()); },
        [](const std::string& port) { return "127.0.0.1:" + port; });
}

class MessageUdpSocketTest : public AppTest {
protected:
    // A running app whose token has arrived, with the start-up reports already sent.
    void startWithToken()
    {
        launch();
        // Reports need the token, so the helper stops here if the token never arrives.
        ASSERT_TRUE(testsupport::runUntil([&] { return !delegate->deviceToken.empty(); }));
        advance(MessageUdpSocket::kReportDelay);
        // Start-up sends three reports: one for the token and two for the activation, as the start
        // test below checks.
        registrar.waitForReports(3, 2.0);
        registrar.clear();
    }
};

// Resetting socket drops the test's only strong reference, but the pending report keeps the
// reporter alive. At 4.9 s nothing has been sent, and the extra 0.1 s reaches 5 s, when exactly
// one datagram arrives. The log must record the send and the disconnect but never the token.
TEST_F(MessageUdpSocketTest, OneDatagramFiveSecondsLaterThenTheSocketCloses)
{
    foundation::UserDefaults::standard().setObject("13800138000", "mobile");
    startWithToken();
    foundation::LogCapture log;
    auto socket = MessageUdpSocket::create();
    std::weak_ptr<MessageUdpSocket> weak = socket;
    socket->sendApnsData();
    socket.reset();
    ASSERT_FALSE(weak.expired()) << "the report keeps its reporter alive";

    advance(4.9);
    EXPECT_FALSE(registrar.waitForReports(1, 0.2));
    advance(0.1);
    ASSERT_TRUE(registrar.waitForReports(1, 2.0));
    EXPECT_FALSE(registrar.waitForReports(2, 0.2));
    const auto report = registrar.reports().front();
    EXPECT_TRUE(report.complete);
    EXPECT_EQ(report.bytes.size(), 80u);
    EXPECT_EQ(report.mobile, 13800138000);
    EXPECT_EQ(report.token, delegate->deviceToken);
    EXPECT_TRUE(log.contains("消息已经发送"));
    EXPECT_TRUE(log.contains("链接已断开"));
    EXPECT_FALSE(log.contains(delegate->deviceToken));
    // One more turn of the loop lets the send's last step finish and release the reporter.
    loop().runOnce();
    EXPECT_TRUE(weak.expired()) << "the reporter goes once its report has run";
}

TEST_F(MessageUdpSocketTest, NoTokenNoDatagram)
{
    launch();
    delegate->deviceToken.clear();
    // Resetting the application also drops its delegate, so the delegate is set again, now with an
    // empty token.
    application().reset(); // no token will come
    application().setDelegate(delegate);
    auto socket = MessageUdpSocket::create();
    socket->sendApnsData();
    advance(10);
    EXPECT_FALSE(registrar.waitForReports(1, 0.3));
    // Ten seconds on, nothing was sent, and the socket was either never made or is closed.
    EXPECT_FALSE(socket->udpSocket && socket->udpSocket->isOpen());
}

// With no stored mobile, the mobile field is 0, matching mobileNumber("").
TEST_F(MessageUdpSocketTest, NoMobileSendsZero)
{
    startWithToken();
    MessageUdpSocket::create()->sendApnsData();
    advance(5);
    ASSERT_TRUE(registrar.waitForReports(1, 2.0));
    EXPECT_EQ(registrar.reports().front().mobile, 0);
    EXPECT_EQ(registrar.reports().front().token, delegate->deviceToken);
}

TEST_F(MessageUdpSocketTest, StartReportsOnceForTheTokenAndTwiceForTheActivation)
{
    launch();
    advance(MessageUdpSocket::kReportDelay);
    ASSERT_TRUE(registrar.waitForReports(3, 2.0));
    EXPECT_FALSE(registrar.waitForReports(4, 0.2));
}

// In each of two rounds, going to the background sends nothing even after 60 s. Each return to the
// foreground sends exactly two reports, carrying the stored mobile and the token.
TEST_F(MessageUdpSocketTest, EachActivationReportsTwice)
{
    foundation::UserDefaults::standard().setObject("13912345678", "mobile");
    startWithToken();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        registrar.clear();
        application().enterBackground();
        advance(60);
        EXPECT_EQ(registrar.reportCount(), 0u);
        application().becomeActive();
        advance(5);
        ASSERT_TRUE(registrar.waitForReports(2, 2.0));
        EXPECT_FALSE(registrar.waitForReports(3, 0.2));
        for (const auto& report : registrar.reports()) {
            EXPECT_EQ(report.bytes.size(), 80u);
            EXPECT_EQ(report.bytes.substr(2, 8), bigEndian(13912345678, 8));
            EXPECT_EQ(report.token, delegate->deviceToken);
        }
    }
}

} // namespace
} // namespace coretest

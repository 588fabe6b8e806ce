/*
 * Tests net::UdpSocket and its dotted-address helpers on loopback. Sockets bound to port 0
 * exchange datagrams, an oversized datagram is cut to the buffer, and a wait gives up at its
 * deadline. Seconds convert to poll's milliseconds, clamped to the int range.
 */
#include "Platform/Net/UdpSocket.h"
#include "Tests/Support/HangGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

// EXPECT is used rather than ASSERT because a gtest ASSERT cannot stand in a function that returns
// a value. Port 0 lets the system choose, and localPort() reads the choice back.
net::UdpSocket boundSocket(const std::string& address)
{
    auto socket = net::UdpSocket::open();
    EXPECT_TRUE(socket);
    EXPECT_TRUE(socket->bind(address, 0));
    return std::move(*socket);
}

TEST(UdpSocketTest, DottedAddressParsing)
{
    EXPECT_EQ(net::parseDottedIPv4("10.1.2.3"), (net::IPv4Address { 10, 1, 2, 3 }));
    for (const char* bad : { "", "10.1.2", "10.1.2.3.4", "256.1.1.1", "localhost", "10.1.2.3 ", "1.2.3.4; x" })
        EXPECT_FALSE(net::parseDottedIPv4(bad)) << bad;
    EXPECT_EQ(net::dottedIPv4({ 192, 168, 0, 255 }), "192.168.0.255");
}

TEST(UdpSocketTest, DatagramRoundTripWithSender)
{
    auto receiver = boundSocket("127.0.0.1");
    auto sender = boundSocket("127.0.0.2");
    ASSERT_EQ(sender.sendTo("hello", "127.0.0.1", receiver.localPort()), 5);
    ASSERT_TRUE(receiver.waitReadable(testsupport::kHangGuardSeconds));
    char buffer[16];
    const auto datagram = receiver.receiveFrom(buffer, sizeof buffer);
    ASSERT_TRUE(datagram);
    EXPECT_EQ(std::string(buffer, datagram->count), "hello");
    EXPECT_EQ(datagram->fromAddress, "127.0.0.2");
    EXPECT_EQ(datagram->fromPort, sender.localPort());
    EXPECT_FALSE(datagram->truncated);
}

TEST(UdpSocketTest, LongDatagramIsCut)
{
    auto receiver = boundSocket("127.0.0.1");
    auto sender = boundSocket("127.0.0.1");
    // 5000 bytes go as one loopback datagram but overflow the 4096-byte buffer, so the receive
    // reports 4096 bytes and truncated.
    ASSERT_EQ(sender.sendTo(std::string(5000, 'x'), "127.0.0.1", receiver.localPort()), 5000);
    ASSERT_TRUE(receiver.waitReadable(testsupport::kHangGuardSeconds));
    std::string buffer(4096, '\0');
    const auto datagram = receiver.receiveFrom(buffer.data(), buffer.size());
    ASSERT_TRUE(datagram);
    EXPECT_EQ(datagram->count, 4096u);
    EXPECT_TRUE(datagram->truncated);
}

TEST(UdpSocketTest, WaitEndsAtTheDeadline)
{
    auto socket = boundSocket("127.0.0.1");
    ASSERT_TRUE(socket.setNonBlocking(true));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(socket.waitReadable(0.1));
    // 95 rather than 100 ms leaves room for timer rounding.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(95));
    char byte;
    EXPECT_FALSE(socket.receiveFrom(&byte, 1)) << "non-blocking: nothing there";
}

// poll takes milliseconds as an int, and a negative one as "wait forever":
// a wait past the int's range is the longest poll can do, never forever.
TEST(UdpSocketTest, AWaitIsPollsMillisecondsWhateverTheSeconds)
{
    // Worked cases: 1.5 s is 1500 ms, and 0.0001 s rounds up to 1 ms rather than 0. 2147483.647 s
    // is exactly int max in milliseconds, and 2147484 s is past it, so it clamps. Negatives and
    // NaN give 0, never a negative that poll would read as wait forever.
    constexpr int kLongest = std::numeric_limits<int>::max();
    const struct {
        double seconds;
        int milliseconds;
    } cases[] = {
        { 0, 0 },
        { -1, 0 },
        { -1e300, 0 },
        { std::nan(""), 0 },
        { 0.0001, 1 },
        { 1.5, 1500 },
        { 86400, 86'400'000 },
        { 2147483.647, kLongest },
        { 2147484, kLongest },
        { 1e16, kLongest },
        { 1e300, kLongest },
        { std::numeric_limits<double>::infinity(), kLongest },
    };
    for (const auto& c : cases)
        EXPECT_EQ(net::UdpSocket::pollMilliseconds(c.seconds), c.milliseconds) << c.seconds;
}

TEST(UdpSocketTest, SendToANonDottedAddressFails)
{
    // An empty address binds to any interface. sendTo returns -1 for a name rather than a dotted
    // address, and for any send after close.
    auto socket = boundSocket("");
    EXPECT_EQ(socket.sendTo("x", "localhost", 9), -1);
    socket.close();
    EXPECT_FALSE(socket.isOpen());
    EXPECT_EQ(socket.sendTo("x", "127.0.0.1", 9), -1);
}

} // namespace

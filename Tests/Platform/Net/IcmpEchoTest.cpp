/*
 * Tests the ICMP echo probe. Each test starts from a main run loop reset with a manual clock, then
 * drives probes with testsupport::runUntil and settle until the delegate events have arrived.
 * Recorder logs each delegate call except replies as text, and sends two pings as soon as a probe
 * starts, so every started probe issues two requests. In the relay tests, Relay stands in for the
 * network: it is a UDP socket on loopback whose own thread turns each datagram into a reply
 * through a given function, or into no reply when that function returns an empty string.
 */
#include "Platform/Net/IcmpEcho.h"

#include "Platform/Foundation/RunLoop.h"
#include "Tests/Support/HangGuard.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <functional>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

struct Recorder : net::IcmpEchoDelegate {
    std::vector<std::string> events;
    // Replies are only counted, never logged in events, so the event checks see starts, sends and
    // failures alone.
    int replies = 0;
    void didStartWithAddress(net::IcmpEcho& p, const std::string& address) override
    {
        events.push_back("start " + address);
        p.sendPing();
        p.sendPing();
    }
    void didFailWithError(net::IcmpEcho&, const net::NetError&) override { events.push_back("fail"); }
    void didSendPacket(net::IcmpEcho&, std::uint16_t seq) override { events.push_back("sent " + std::to_string(seq)); }
    void didFailToSendPacket(net::IcmpEcho&, std::uint16_t, const net::NetError&) override { events.push_back("send failed"); }
    void didReceivePingResponsePacket(net::IcmpEcho&, std::uint16_t) override { ++replies; }
};

class IcmpEchoTest : public ::testing::Test {
protected:
    void SetUp() override { foundation::RunLoop::main().reset(std::make_shared<foundation::ManualClock>()); }
    foundation::RunLoop& loop() { return foundation::RunLoop::main(); }
};

TEST_F(IcmpEchoTest, EventsReachTheMainLoopAndEachReplyCountsOnce)
{
    Recorder a, b;
    net::IcmpEcho probeA("127.0.0.1");
    net::IcmpEcho probeB("127.0.0.1");   // same target: replies must not cross over
    probeA.setDelegate(&a);
    probeB.setDelegate(&b);
    probeA.start();
    probeB.start();
    ASSERT_TRUE(testsupport::runUntil([&] { return a.replies == 2 && b.replies == 2; }));
    // A later exchange: its reply reaches each socket behind every copy of the
    // first replies, so once it is counted, any copy counted twice would show.
    probeA.sendPing();
    probeB.sendPing();
    ASSERT_TRUE(testsupport::runUntil([&] { return a.replies >= 3 && b.replies >= 3; }));
    // Lets the loop run on, so a reply that was counted twice would still raise a total before the
    // checks.
    testsupport::settle();
    EXPECT_EQ(a.replies, 3);
    EXPECT_EQ(b.replies, 3);
    EXPECT_EQ(a.events.front(), "start 127.0.0.1");
    // Distinct identifiers are what keep the two probes' replies apart when both ping the same
    // target.
    EXPECT_NE(probeA.identifier(), probeB.identifier());
}

TEST_F(IcmpEchoTest, StoppedProbeDeliversNothing)
{
    Recorder a;
    {
        net::IcmpEcho probe("127.0.0.1");
        probe.setDelegate(&a);
        probe.start();
    }
    // The probe's thread has ended: what it queued is all there is.
    testsupport::settle();
    // Not even the start event arrives, though start() ran: events reach the delegate only through
    // the main loop, which never ran while the probe lived.
    EXPECT_TRUE(a.events.empty());
}

TEST_F(IcmpEchoTest, PingBeforeTheStartSendsNothing)
{
    Recorder a;
    net::IcmpEcho probe("127.0.0.1");
    probe.setDelegate(&a);
    // The check runs at once, without the loop: an unstarted probe reports nothing, not even a
    // failed send.
    probe.sendPing();
    EXPECT_TRUE(a.events.empty()) << "a probe that was never started sends nothing";
}

// A UDP relay on loopback that answers each datagram with what `answer` makes of it.
class Relay {
public:
    explicit Relay(std::function<std::string(std::string)> answer) : m_answer(std::move(answer))
    {
        // The socket and bind results go unchecked. Binding port 0 lets the system choose a port,
        // and getsockname reads the chosen one back.
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { serve(); });
    }
    ~Relay()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    std::uint16_t port() const { return m_port; }
    int received() const { return m_received; }

private:
    void serve()
    {
        char buffer[2048];
        // m_stop is looked at every 20 ms at most, so the destructor's join waits about that long.
        while (!m_stop) {
            pollfd p { m_fd, POLLIN, 0 };
            if (::poll(&p, 1, 20) <= 0)
                continue;
            sockaddr_in from {};
            socklen_t len = sizeof from;
            const auto got = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
            // A failed or empty receive is neither counted nor answered.
            if (got <= 0)
                continue;
            ++m_received;
            // The count rises before the reply is made, so a test that sees received() reach 2 may
            // still be waiting for the replies.
            const auto reply = m_answer(std::string(buffer, static_cast<std::size_t>(got)));
            if (!reply.empty())
                ::sendto(m_fd, reply.data(), reply.size(), 0, reinterpret_cast<sockaddr*>(&from), len);
        }
    }

    std::function<std::string(std::string)> m_answer;
    int m_fd { -1 };
    std::uint16_t m_port { 0 };
    std::atomic<bool> m_stop { false };
    std::atomic<int> m_received { 0 };
    std::thread m_thread;
};

TEST_F(IcmpEchoTest, ARelayAnswersForTheHost)
{
    struct Case {
        const char* name;
        std::function<std::string(std::string)> answer;
        int replies;
    };
    // Each answer rewrites the probe's own datagram. Setting byte 0 to 0 makes it an echo reply,
    // and flipping byte 4 changes the first identifier byte. Only the first case is taken as a
    // reply, two of them for the two pings.
    const std::vector<Case> cases = {
        { "echo reply", [](std::string d) { d[0] = 0; return d; }, 2 },
        { "request sent back unchanged", [](std::string d) { return d; }, 0 },
        { "another identifier", [](std::string d) { d[0] = 0; d[4] = static_cast<char>(d[4] ^ 0x5a); return d; }, 0 },
        { "silent", [](std::string) { return std::string(); }, 0 },
    };
    for (const auto& c : cases) {
        Relay relay(c.answer);
        Recorder recorder;
        // The host is never asked itself: an address that nothing answers.
        net::IcmpEcho probe("192.0.2.1");
        probe.setRelay("127.0.0.1", relay.port());
        probe.setDelegate(&recorder);
        probe.start();
        // Two datagrams, one for each ping Recorder sends on start, show that both requests went
        // through the relay.
        ASSERT_TRUE(testsupport::runUntil([&] { return relay.received() == 2; })) << c.name;
        // Each request keeps the loop waiting until its reply or the end of its reply window.
        testsupport::settle();
        EXPECT_EQ(recorder.replies, c.replies) << c.name;
        // The start event names the probed host, not the relay.
        EXPECT_EQ(recorder.events.front(), "start 192.0.2.1") << c.name;
    }
}

TEST_F(IcmpEchoTest, AnUnreadableRelayFailsTheStart)
{
    Recorder recorder;
    net::IcmpEcho probe("127.0.0.1");
    // A relay given by name rather than by dotted address fails the start at once. The one event
    // is checked without running the loop.
    probe.setRelay("gateway.example", 28889);
    probe.setDelegate(&recorder);
    probe.start();
    EXPECT_EQ(recorder.events, std::vector<std::string> { "fail" });
}

} // namespace

#include "Platform/Net/IcmpEcho.h"

#include "Platform/Foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Recorder : net::IcmpEchoDelegate {
    std::vector<std::string> events;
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
    ASSERT_TRUE(loop().runUntil([&] { return a.replies == 2 && b.replies == 2; }, 5.0));
    loop().runUntil([] { return false; }, 0.2);
    EXPECT_EQ(a.replies, 2);
    EXPECT_EQ(b.replies, 2);
    EXPECT_EQ(a.events.front(), "start 127.0.0.1");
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
    loop().runUntil([] { return false; }, 0.2);
    EXPECT_TRUE(a.events.empty());
}

TEST_F(IcmpEchoTest, PingBeforeTheStartSendsNothing)
{
    Recorder a;
    net::IcmpEcho probe("127.0.0.1");
    probe.setDelegate(&a);
    probe.sendPing();
    EXPECT_TRUE(a.events.empty()) << "a probe that was never started sends nothing";
}

} // namespace

/*
 * Checks interface lookups in two settings. On the live system, the loopback interface lo must be
 * up with 127.0.0.1. On a given address list, the tests check which entry is picked and which
 * flags make an interface reachable.
 */
#include "Platform/Net/Interfaces.h"
#include "Platform/Net/Reachability.h"

#include <gtest/gtest.h>

namespace {

TEST(ReachabilityTest, LoopbackIsUpWithAnAddress)
{
    const auto list = net::ipv4InterfaceAddresses();
    ASSERT_TRUE(list);
    EXPECT_EQ(net::lastIPv4Address("lo"), std::optional<std::string>("127.0.0.1"));
    const auto flags = net::localWiFiReachability("lo");
    EXPECT_TRUE(flags.reachable && flags.isDirect);
    EXPECT_FALSE(net::localWiFiReachability("nosuch0").reachable);
}

TEST(ReachabilityTest, FromAListOfAddresses)
{
    // The two flags follow the name and address. The test's own message calls en1 up but not
    // running, and only en0, with both flags set, counts as reachable.
    const std::vector<net::InterfaceAddress> list = {
        { "en0", "10.0.0.1", true, true },
        { "en1", "10.0.1.1", true, false },
        { "en0", "10.0.0.2", true, true },
        { "en2", "10.0.2.1", false, false },
    };
    EXPECT_EQ(net::lastIPv4Address(list, "en0"), std::optional<std::string>("10.0.0.2")) << "the last listed wins";
    EXPECT_FALSE(net::lastIPv4Address(list, "en3"));
    EXPECT_TRUE(net::localWiFiReachability(list, "en0").reachable);
    EXPECT_FALSE(net::localWiFiReachability(list, "en1").reachable) << "up but not running";
    EXPECT_FALSE(net::localWiFiReachability(list, "en2").reachable);
}

} // namespace

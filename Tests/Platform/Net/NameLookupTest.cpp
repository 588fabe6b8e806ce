/*
 * Checks net::resolveIPv4. A dotted address comes back as itself, and localhost gives only 127.x
 * addresses. Empty, reserved, IPv6-only and out-of-range inputs give an empty list.
 */
#include "Platform/Net/NameLookup.h"

#include <gtest/gtest.h>

namespace {

TEST(NameLookupTest, NumericAddressResolvesToItself)
{
    EXPECT_EQ(net::resolveIPv4("127.0.0.1"), std::vector<std::string> { "127.0.0.1" });
}

TEST(NameLookupTest, LocalhostHasALoopbackAddress)
{
    auto addresses = net::resolveIPv4("localhost");
    ASSERT_FALSE(addresses.empty());
    for (const auto& address : addresses)
        EXPECT_EQ(address.rfind("127.", 0), 0u) << address;
}

TEST(NameLookupTest, UnresolvableNamesGiveNothing)
{
    // ".invalid" is reserved never to resolve; "::1" has no IPv4 form.
    for (const char* host : { "", "no-such-host.invalid", "::1", "300.1.1.1" })
        EXPECT_TRUE(net::resolveIPv4(host).empty()) << host;
}

} // namespace

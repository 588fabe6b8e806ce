/*
 * Checks how OpenInterface turns probe reply counts into a verdict number. The shared
 * ProbeCounters hold inside and outside replies. The verdict also depends on whether
 * radiusdial.conf's ipaddress equals the WiFi interface's current address. The remaining tests
 * cover starting probes only on WiFi, real probes to loopback addresses, and how probe failures
 * are logged and worded.
 */
#include "Tests/WiFiDialerLibrary/DialerTestSupport.h"

#include "WiFiDialerLibrary/OpenInterface.h"
#include "WiFiDialerLibrary/ProbeVerdict.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/Settings.h"

#include <gtest/gtest.h>

#include <netdb.h>

using dialer::ProbeCounters;

namespace {

class ProbeVerdictTest : public dialertest::DialerTest {
protected:
    static void writeRecordWithAddress(const std::string& address)
    {
        // Only ipaddress varies, the field the verdict compares with the interface's address.
        foundation::PlistValue::Dict dict { { "username", "alice" }, { "ipaddress", address },
                                            { "randkey", std::string(60, '0') }, { "radiusaddr", "127.0.0.1" } };
        ASSERT_TRUE(foundation::PropertyList::write(foundation::Paths::documentPath("radiusdial.conf"), foundation::PlistValue(dict)));
    }
};

TEST_F(ProbeVerdictTest, VerdictTable)
{
    struct Case {
        int inside, outside;
        std::optional<std::string> savedAddress;   // nullopt: no radiusdial.conf
        int verdict;
    };
    // The WiFi interface is lo: its address is 127.0.0.1.
    const std::vector<Case> cases = {
        { 0, 0, std::nullopt, 2 },
        { 1, 0, std::nullopt, 4 },
        { 3, 0, "127.0.0.1", 4 },
        { 0, 1, "127.0.0.1", 5 },
        { 0, 5, std::nullopt, 5 },
        { 3, 5, std::nullopt, 1 },
        { 3, 5, "127.0.0.1", 3 },
        { 1, 1, "10.0.0.7", 1 },
    };
    for (const auto& c : cases) {
        // Each case starts without a record; only cases with a saved address write one.
        std::remove(foundation::Paths::documentPath("radiusdial.conf").c_str());
        if (c.savedAddress)
            writeRecordWithAddress(*c.savedAddress);
        ProbeCounters::shared().insideReplies = c.inside;
        ProbeCounters::shared().outsideReplies = c.outside;
        OpenInterface inter;
        EXPECT_EQ(inter.getPingResult(), c.verdict) << c.inside << "/" << c.outside << " " << c.savedAddress.value_or("none");
    }
}

TEST_F(ProbeVerdictTest, PureVerdict)
{
    // An interface address of "error" with no saved address gives 1; equal addresses give 3;
    // different ones give 1.
    EXPECT_EQ(dialer::probeVerdict(2, 2, "error", std::nullopt), 1);
    EXPECT_EQ(dialer::probeVerdict(2, 2, "10.0.0.2", std::string("10.0.0.2")), 3);
    EXPECT_EQ(dialer::probeVerdict(2, 2, "10.0.0.3", std::string("10.0.0.2")), 1);
}

TEST_F(ProbeVerdictTest, NotOnWiFiStartsNothing)
{
    ProbeCounters::shared().insideReplies = 2;
    // With no address on the interface, nothing starts.
    foundation::Settings::set("WIFI_INTERFACE", "nosuch0");
    OpenInterface inter;
    EXPECT_EQ(inter.isWiFi(), 0);
    EXPECT_EQ(inter.sendPingPk(), 0);
    EXPECT_FALSE(inter.insidepinger);
    // 2, not the 4 the table gives for inside replies alone, so the preset count does not decide
    // it.
    EXPECT_EQ(inter.getPingResult(), 2);
}

TEST_F(ProbeVerdictTest, SixRealProbesOnLoopback)
{
    foundation::LogCapture log;
    foundation::Settings::set("DIALER_SERVER", "127.0.0.1");
    for (int i = 0; i < 5; ++i)
        foundation::Settings::set("OUTSIDE_PROBE_HOST_" + std::to_string(i), "127.0.0." + std::to_string(21 + i));
    OpenInterface inter;
    ASSERT_EQ(inter.isWiFi(), 1);
    ASSERT_EQ(inter.sendPingPk(), 1);
    EXPECT_EQ(inter.getPingResult(), 2) << "nothing can have arrived yet";
    ASSERT_TRUE(testsupport::runUntil([] {
        return ProbeCounters::shared().insideReplies == 3 && ProbeCounters::shared().outsideReplies == 5;
    }));
    EXPECT_EQ(ProbeCounters::shared().sendFailures, 0);
    // 3 inside and 5 outside with no record give 1, as in VerdictTable.
    EXPECT_EQ(inter.getPingResult(), 1) << "no radiusdial.conf";
    EXPECT_TRUE(log.contains("send inside pinger"));
    EXPECT_TRUE(log.contains("receive outside pinger"));

    // Nothing is counted twice: one more request from every probe, whose reply
    // reaches each socket behind every copy of the first ones; once all are
    // counted (and the loop settled), a copy counted twice would show.
    for (auto* pinger : { &inter.insidepinger, &inter.outsidepinger0, &inter.outsidepinger1, &inter.outsidepinger2,
                          &inter.outsidepinger3, &inter.outsidepinger4 })
        inter.sendPing(**pinger);
    // One more request per probe should add 1 inside (3 to 4) and 5 outside (5 to 10). Waiting
    // with >= and then settling lets any reply counted twice push a count past these.
    ASSERT_TRUE(testsupport::runUntil([] {
        return ProbeCounters::shared().insideReplies >= 4 && ProbeCounters::shared().outsideReplies >= 10;
    }));
    testsupport::settle();
    EXPECT_EQ(ProbeCounters::shared().insideReplies, 4);
    EXPECT_EQ(ProbeCounters::shared().outsideReplies, 10);

    // A restart counts from zero, and replies of the former probes are not counted.
    ASSERT_EQ(inter.sendPingPk(), 1);
    // sendPingPk zeroes the counts before new probes go out.
    EXPECT_EQ(ProbeCounters::shared().insideReplies, 0);
    ASSERT_TRUE(testsupport::runUntil([] { return ProbeCounters::shared().insideReplies == 3; }));
}

TEST_F(ProbeVerdictTest, FailedProbeIsLoggedAndCountsNothing)
{
    foundation::LogCapture log;
    OpenInterface inter;
    net::IcmpEcho probe("unused");
    net::NetError error;
    error.domain = net::kNetworkErrorDomain;
    error.code = net::kHostLookupErrorCode;
    error.lookupFailureCode = EAI_NONAME;
    // The lookup failure is logged with gai_strerror's text for its code.
    inter.didFailWithError(probe, error);
    EXPECT_TRUE(log.contains(std::string("failed: ") + gai_strerror(EAI_NONAME)));
    // A send failure is logged under the outside pinger label and adds one send failure, with no
    // reply counted.
    inter.didFailToSendPacket(probe, 0, error);
    EXPECT_TRUE(log.contains("outside pinger"));
    EXPECT_EQ(ProbeCounters::shared().sendFailures, 1);
    EXPECT_EQ(ProbeCounters::shared().insideReplies + ProbeCounters::shared().outsideReplies, 0);
}

TEST_F(ProbeVerdictTest, ShortErrorText)
{
    net::NetError lookup;
    lookup.domain = net::kNetworkErrorDomain;
    lookup.code = net::kHostLookupErrorCode;
    lookup.lookupFailureCode = EAI_NONAME;
    lookup.localizedDescription = "long text";
    // For a host-lookup error in the network domain, gai_strerror's text is used and
    // localizedDescription is ignored.
    EXPECT_EQ(OpenInterface::shortErrorFromError(lookup), gai_strerror(EAI_NONAME));

    net::NetError other;
    other.domain = "NSPOSIXErrorDomain";
    other.code = 1;
    other.failureReason = "reason";
    other.localizedDescription = "localized";
    other.description = "description";
    // For other errors the first non-empty one of failureReason, localizedDescription and
    // description is used.
    EXPECT_EQ(OpenInterface::shortErrorFromError(other), "reason");
    other.failureReason.clear();
    EXPECT_EQ(OpenInterface::shortErrorFromError(other), "localized");
    other.localizedDescription.clear();
    EXPECT_EQ(OpenInterface::shortErrorFromError(other), "description");
}

} // namespace

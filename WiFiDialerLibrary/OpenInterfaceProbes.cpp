/*
 * Probes the network and draws a verdict from the replies. sendPingPk resets the shared counters
 * and, only when the WiFi check passes, starts one probe to the authentication server and five to
 * the outside hosts. The outside probes are relayed through the campus gateway when one is set.
 * The probes report back through the delegate methods, which count replies and send failures in
 * ProbeCounters. getPingResult reads those counts whenever it is called, so it reflects only the
 * replies that have arrived by then.
 */
#include "WiFiDialerLibrary/OpenInterface.h"

#include "WiFiDialerLibrary/DialerSettings.h"
#include "WiFiDialerLibrary/ProbeVerdict.h"
#include "WiFiDialerLibrary/RadiusDialConf.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Net/Reachability.h"

#include <netdb.h>

using dialer::ProbeCounters;

int OpenInterface::isWiFi()
{
    dialer::registerDialerDefaults();
    const auto flags = net::localWiFiReachability(foundation::Settings::get("WIFI_INTERFACE"));
    // Both flags must be set for the result to be 1.
    return flags.reachable && flags.isDirect ? 1 : 0;
}

int OpenInterface::sendPingPk()
{
    ProbeCounters::shared().reset();
    if (!isWiFi())
        return 0;
    ping_insideInternet();
    ping_outsideInternet();
    return 1;
}

int OpenInterface::getPingResult()
{
    const auto& counters = ProbeCounters::shared();
    // The current address and the saved record matter only when both sides answered, so only then
    // are the interface and radiusdial.conf read.
    if (counters.insideReplies > 0 && counters.outsideReplies > 0) {
        const auto record = dialer::RadiusDialConf::read();
        return dialer::probeVerdict(counters.insideReplies, counters.outsideReplies, newgetIPAddress(), record.ipaddress);
    }
    return dialer::probeVerdict(counters.insideReplies, counters.outsideReplies, {}, std::nullopt);
}

std::unique_ptr<net::IcmpEcho> OpenInterface::startPinger(const std::string& hostName, bool viaGateway)
{
    auto pinger = std::make_unique<net::IcmpEcho>(hostName);
    // The delegate is set before start, so the start event reaches this object.
    pinger->setDelegate(this);
    if (viaGateway) {
        if (const auto gateway = dialer::campusGateway())
            pinger->setRelay(gateway->address, gateway->port);
    }
    pinger->start();
    return pinger;
}

void OpenInterface::ping_insideInternet()
{
    // The previous inside probe is destroyed before the new one is created.
    insidepinger.reset();
    dialer::registerDialerDefaults();
    insidepinger = startPinger(foundation::Settings::get("DIALER_SERVER"), false);
}

void OpenInterface::ping_outsideInternet()
{
    dialer::registerDialerDefaults();
    std::unique_ptr<net::IcmpEcho>* slots[] = { &outsidepinger0, &outsidepinger1, &outsidepinger2, &outsidepinger3,
                                                &outsidepinger4 };
    // Five slots, read from OUTSIDE_PROBE_HOST_0 through OUTSIDE_PROBE_HOST_4; each old probe is
    // destroyed before its replacement starts.
    for (int i = 0; i < 5; ++i) {
        slots[i]->reset();
        *slots[i] = startPinger(foundation::Settings::get("OUTSIDE_PROBE_HOST_" + std::to_string(i)), true);
    }
}

void OpenInterface::sendPing(net::IcmpEcho& pinger)
{
    pinger.sendPing();
}

std::string OpenInterface::shortErrorFromError(const net::NetError& error)
{
    // A failed host lookup that carries a resolver code is described by gai_strerror. Otherwise
    // the first non-empty text among the failure reason, the localized description and the plain
    // description is used.
    if (error.domain == net::kNetworkErrorDomain && error.code == net::kHostLookupErrorCode && error.lookupFailureCode)
        return gai_strerror(*error.lookupFailureCode);
    if (!error.failureReason.empty())
        return error.failureReason;
    if (!error.localizedDescription.empty())
        return error.localizedDescription;
    return error.description;
}

void OpenInterface::didStartWithAddress(net::IcmpEcho& pinger, const std::string&)
{
    // The inside probe sends three echoes and each outside probe sends one, so one echo reply each
    // gives up to 3 inside and 5 outside replies.
    sendPing(pinger);
    if (isInside(pinger)) {
        sendPing(pinger);
        sendPing(pinger);
    }
}

void OpenInterface::didFailWithError(net::IcmpEcho&, const net::NetError& error)
{
    foundation::log("failed: " + shortErrorFromError(error));
}

void OpenInterface::didSendPacket(net::IcmpEcho& pinger, std::uint16_t)
{
    foundation::log(isInside(pinger) ? "send inside pinger" : "send outside pinger");
}

void OpenInterface::didFailToSendPacket(net::IcmpEcho& pinger, std::uint16_t, const net::NetError&)
{
    foundation::log(isInside(pinger) ? "inside pinger" : "outside pinger");
    ++ProbeCounters::shared().sendFailures;
}

void OpenInterface::didReceivePingResponsePacket(net::IcmpEcho& pinger, std::uint16_t)
{
    // Any probe that is not the current inside probe is counted as outside.
    if (isInside(pinger)) {
        ++ProbeCounters::shared().insideReplies;
        foundation::log("receive inside pinger");
    } else {
        ++ProbeCounters::shared().outsideReplies;
        foundation::log("receive outside pinger");
    }
}

void OpenInterface::didReceiveUnexpectedPacket(net::IcmpEcho&)
{
}

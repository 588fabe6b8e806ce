#pragma once
// Whether the local WiFi link is reachable directly, without a gateway. On
// this platform the WiFi link is a configured interface: it must be up,
// running and hold an IPv4 address.

#include "Platform/Net/Interfaces.h"

#include <string>
#include <vector>

namespace net {

struct ReachabilityFlags {
    bool reachable { false };
    bool isDirect { false };
};

ReachabilityFlags localWiFiReachability(const std::vector<InterfaceAddress>& list, const std::string& interfaceName);
ReachabilityFlags localWiFiReachability(const std::string& interfaceName);

} // namespace net

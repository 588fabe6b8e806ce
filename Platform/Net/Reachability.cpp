/*
 * Reports the named interface as reachable and direct when any of its IPv4 entries is both up and
 * running; otherwise both flags stay false.
 */
#include "Platform/Net/Reachability.h"

namespace net {

ReachabilityFlags localWiFiReachability(const std::vector<InterfaceAddress>& list, const std::string& interfaceName)
{
    for (const auto& entry : list) {
        if (entry.name == interfaceName && entry.up && entry.running)
            return { true, true };
    }
    return {};
}

ReachabilityFlags localWiFiReachability(const std::string& interfaceName)
{
    const auto list = ipv4InterfaceAddresses();
    if (!list)
        return {};
    return localWiFiReachability(*list, interfaceName);
}

} // namespace net

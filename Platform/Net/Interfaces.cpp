/*
 * Reads the system's interface list into entries of name, dotted IPv4 address and up/running
 * flags, and picks one interface's address from such a list.
 */
#include "Platform/Net/Interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace net {

std::optional<std::vector<InterfaceAddress>> ipv4InterfaceAddresses()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return std::nullopt;
    std::vector<InterfaceAddress> out;
    // An interface with several IPv4 addresses yields one entry per address. Entries with no
    // address, another address family or no name are skipped.
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || !it->ifa_name)
            continue;
        char text[INET_ADDRSTRLEN] {};
        inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(it->ifa_addr)->sin_addr, text, sizeof text);
        out.push_back({ it->ifa_name, text, (it->ifa_flags & IFF_UP) != 0, (it->ifa_flags & IFF_RUNNING) != 0 });
    }
    freeifaddrs(list);
    return out;
}

std::optional<std::string> lastIPv4Address(const std::vector<InterfaceAddress>& list, const std::string& interfaceName)
{
    std::optional<std::string> found;
    // Each match overwrites the previous one, so the last listed address wins; no match gives
    // nullopt.
    for (const auto& entry : list) {
        if (entry.name == interfaceName)
            found = entry.address;
    }
    return found;
}

// Returns nullopt both when the list cannot be read and when the interface has no IPv4 address.
std::optional<std::string> lastIPv4Address(const std::string& interfaceName)
{
    const auto list = ipv4InterfaceAddresses();
    if (!list)
        return std::nullopt;
    return lastIPv4Address(*list, interfaceName);
}

} // namespace net

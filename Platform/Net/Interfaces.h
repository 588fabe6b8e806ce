#pragma once
// The system's list of interface addresses (getifaddrs), IPv4 only.

#include <optional>
#include <string>
#include <vector>

namespace net {

struct InterfaceAddress {
    std::string name;
    std::string address;    // dotted IPv4 text
    bool up { false };
    bool running { false };
};

// In the system's order; nullopt when the list cannot be had.
std::optional<std::vector<InterfaceAddress>> ipv4InterfaceAddresses();

// Of the interface's IPv4 addresses the last one listed wins.
std::optional<std::string> lastIPv4Address(const std::vector<InterfaceAddress>& list, const std::string& interfaceName);
std::optional<std::string> lastIPv4Address(const std::string& interfaceName);

} // namespace net

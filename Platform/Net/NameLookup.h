#pragma once
// Host name to IPv4 addresses, through the system resolver. Blocks.

#include <string>
#include <vector>

namespace net {

// Dotted addresses in the resolver's order, without repeats; empty when the
// name does not resolve (or has no IPv4 address).
std::vector<std::string> resolveIPv4(const std::string& host);

} // namespace net

#pragma once
// The dialer's own settings, registered by the library on first use (the
// platform knows none of them).

#include "Platform/Foundation/Settings.h"

#include <cstdint>
#include <optional>
#include <string>

namespace dialer {

// The authentication server's UDP port, and the deadline of each exchange in
// seconds (the main thread waits that long).
inline constexpr foundation::NumberSetting kDialerPort { "DIALER_PORT", 28888, foundation::kPortRange };
inline constexpr foundation::NumberSetting kDialerTimeout { "DIALER_TIMEOUT", 5, foundation::kMainThreadWaitRange };

// DIALER_SERVER, DIALER_PORT, DIALER_TIMEOUT (the authentication server and
// the exchange deadline in seconds), WIFI_INTERFACE (the interface that
// stands for the phone's WiFi), DIALER_SECRET (the server entry's shared
// secret), SYSTEM_VERSION, APP_VERSION, DEVICE_MODEL and the five
// OUTSIDE_PROBE_HOST_<n>, CAMPUS_GATEWAY (empty: the outside probes are
// plain ICMP).
void registerDialerDefaults();

struct GatewayAddress {
    std::string address;
    std::uint16_t port { 0 };
};

// CAMPUS_GATEWAY as "a.b.c.d:port": the stand-in campus network's gateway
// that relays the outside probes. On one machine every loopback address
// answers an ICMP echo, so without it no dial could be found wanted. Empty or
// unreadable: none, and the probes are real ICMP (a port outside 1 to 65535
// is logged).
std::optional<GatewayAddress> campusGateway();

} // namespace dialer

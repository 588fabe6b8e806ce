/*
 * Registers the dialer's setting defaults and reads the optional campus gateway from its setting.
 * registerDialerDefaults does its work once per process, so any reader may call it before a
 * look-up. campusGateway relies on it for CAMPUS_GATEWAY's empty default.
 */
#include "WiFiDialerLibrary/DialerSettings.h"

#include "Platform/Foundation/Settings.h"

#include <arpa/inet.h>
#include <mutex>

namespace dialer {

void registerDialerDefaults()
{
    static std::once_flag once;
    // call_once makes repeated or concurrent calls register each default a single time.
    std::call_once(once, [] {
        using foundation::Settings;
        Settings::registerDefault("DIALER_SERVER", "127.0.0.1");
        Settings::registerDefault(kDialerPort);
        Settings::registerDefault(kDialerTimeout);
        Settings::registerDefault("WIFI_INTERFACE", "lo");
        Settings::registerDefault("DIALER_SECRET", "vmDial7");
        Settings::registerDefault("SYSTEM_VERSION", "8.3");
        Settings::registerDefault("APP_VERSION", "2.0");
        Settings::registerDefault("DEVICE_MODEL", "iPhone");
        // Stand-ins for the public sites; loopback so that a fresh machine
        // never probes the outside world unless configured to.
        Settings::registerDefault("OUTSIDE_PROBE_HOST_0", "127.0.0.11");
        Settings::registerDefault("OUTSIDE_PROBE_HOST_1", "127.0.0.12");
        Settings::registerDefault("OUTSIDE_PROBE_HOST_2", "127.0.0.13");
        Settings::registerDefault("OUTSIDE_PROBE_HOST_3", "127.0.0.14");
        Settings::registerDefault("OUTSIDE_PROBE_HOST_4", "127.0.0.15");
        Settings::registerDefault("CAMPUS_GATEWAY", "");
    });
}

std::optional<GatewayAddress> campusGateway()
{
    registerDialerDefaults();
    const std::string text = foundation::Settings::get("CAMPUS_GATEWAY");
    const auto colon = text.rfind(':');
    if (text.empty() || colon == std::string::npos)
        return std::nullopt;
    GatewayAddress gateway { text.substr(0, colon), 0 };
    in_addr parsed {};
    // Only a dotted IPv4 address is accepted here; a host name gives none.
    if (::inet_pton(AF_INET, gateway.address.c_str(), &parsed) != 1)
        return std::nullopt;
    // No gateway is the default: a port it refuses (0 here) means none.
    const double port = foundation::Settings::numberIn("CAMPUS_GATEWAY", text.substr(colon + 1), 0,
                                                       foundation::kPortRange);
    if (port == 0)
        return std::nullopt;
    gateway.port = static_cast<std::uint16_t>(port);
    return gateway;
}

} // namespace dialer

#include "WiFiDialerLibrary/DialerSettings.h"

#include "Platform/Foundation/Settings.h"

#include <arpa/inet.h>
#include <charconv>
#include <mutex>

namespace dialer {

void registerDialerDefaults()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using foundation::Settings;
        Settings::registerDefault("DIALER_SERVER", "127.0.0.1");
        Settings::registerDefault("DIALER_PORT", "28888");
        Settings::registerDefault("DIALER_TIMEOUT", "5");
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
    if (::inet_pton(AF_INET, gateway.address.c_str(), &parsed) != 1)
        return std::nullopt;
    unsigned port = 0;
    const char* first = text.data() + colon + 1;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, port);
    if (error != std::errc() || end != last || port == 0 || port > 65535)
        return std::nullopt;
    gateway.port = static_cast<std::uint16_t>(port);
    return gateway;
}

} // namespace dialer

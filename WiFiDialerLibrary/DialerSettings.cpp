#include "WiFiDialerLibrary/DialerSettings.h"

#include "Platform/Foundation/Settings.h"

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
    });
}

} // namespace dialer

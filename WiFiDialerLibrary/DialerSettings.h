#pragma once
// The dialer's own settings, registered by the library on first use (the
// platform knows none of them).

namespace dialer {

// DIALER_SERVER, DIALER_PORT, DIALER_TIMEOUT (the authentication server and
// the exchange deadline in seconds), WIFI_INTERFACE (the interface that
// stands for the phone's WiFi), DIALER_SECRET (the server entry's shared
// secret), SYSTEM_VERSION, APP_VERSION, DEVICE_MODEL and the five
// OUTSIDE_PROBE_HOST_<n>.
void registerDialerDefaults();

} // namespace dialer

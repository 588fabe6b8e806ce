#pragma once
// Settings the dialer adds to the platform's list, registered on first use.
// DIALER_SERVER, DIALER_PORT, DIALER_TIMEOUT and WIFI_INTERFACE are built in.

namespace dialer {

// DIALER_SECRET (the server entry's shared secret), SYSTEM_VERSION,
// APP_VERSION, DEVICE_MODEL and the five OUTSIDE_PROBE_HOST_<n>.
void registerDialerDefaults();

} // namespace dialer

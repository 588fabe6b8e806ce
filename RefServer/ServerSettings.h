#pragma once
// The settings the reference server reads, with the same defaults as the
// app's, registered here so that the server stays free of the app's code.
// The first registration of a name stands; the values agree either way.

#include "Platform/Foundation/Settings.h"

namespace refserver {

// Seconds a connection has to send a whole request (and to take its answer),
// and an idle worker's wait for work.
inline constexpr foundation::NumberSetting kRequestDeadline { "REFSERVER_REQUEST_DEADLINE", 10,
                                                             foundation::kSecondsRange };
inline constexpr foundation::NumberSetting kWorkerIdle { "REFSERVER_WORKER_IDLE", 30, foundation::kSecondsRange };
// The dialer's exchange deadline, as the dialer library declares and
// registers it: the authentication server keeps a dial's first phase
// waiting for twice it.
inline constexpr foundation::NumberSetting kDialerTimeout { "DIALER_TIMEOUT", 5, foundation::kMainThreadWaitRange };

// SIGNING_KEY, PARTNER_KEY, MUSIC_KEY, PUSH_REGISTRAR, DEMO_SMS_CODE (""
// for a random code), and the listeners' REFSERVER_REQUEST_DEADLINE and
// REFSERVER_WORKER_IDLE (seconds). Safe to call more than once.
void registerServerSettings();

} // namespace refserver

#pragma once
// The settings the reference server reads, with the same defaults as the
// app's, registered here so that the server stays free of the app's code.
// The first registration of a name stands; the values agree either way.

namespace refserver {

// SIGNING_KEY, PARTNER_KEY, MUSIC_KEY, PUSH_REGISTRAR, DEMO_SMS_CODE (""
// for a random code), and the listeners' REFSERVER_REQUEST_DEADLINE and
// REFSERVER_WORKER_IDLE (seconds). Safe to call more than once.
void registerServerSettings();

} // namespace refserver

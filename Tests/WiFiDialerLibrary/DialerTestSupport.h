#pragma once
// A dialer test: the platform fixture plus a reference authentication server
// on 127.0.0.1, the WiFi interface on loopback and the dialer's process-wide
// state as at program start. Exchanges get a deadline no busy machine reaches;
// a test about a time-out asks for the short one.

#include "RefServer/Dialer/AuthServer.h"
#include "Tests/Support/PlatformTest.h"

#include <memory>

namespace dialertest {

constexpr double kShortDeadline = 0.3;
constexpr double kLongDeadline = 30;

class DialerTest : public testsupport::PlatformTest {
protected:
    void SetUp() override;
    void TearDown() override;

    authserver::AuthServer& server() { return *m_server; }
    // The exchange deadline from now on: kShortDeadline for the exchanges
    // that wait out a silent or late server.
    static void useDeadline(double seconds);
    // Fixes host name, time of day, the generator and the device texts.
    static void fixEnvironment();

private:
    std::unique_ptr<authserver::AuthServer> m_server;
};

} // namespace dialertest

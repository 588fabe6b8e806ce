/*
 * Sets up the dialer fixture. Each test starts from reset process-wide dialer state, a fresh
 * reference server and settings that point the dialer at it. It ends with the server stopped and
 * the environment hooks reset.
 */
#include "Tests/WiFiDialerLibrary/DialerTestSupport.h"

#include "WiFiDialerLibrary/DialerClient.h"
#include "WiFiDialerLibrary/DialerEnvironment.h"
#include "WiFiDialerLibrary/DialerState.h"
#include "WiFiDialerLibrary/ProbeVerdict.h"

#include "Platform/Foundation/Settings.h"

#include <string>

namespace dialertest {

void DialerTest::SetUp()
{
    PlatformTest::SetUp();
    using foundation::Settings;
    // The resets run before the server starts, so no state from an earlier test reaches this one.
    // The long deadline keeps a busy machine from timing out exchanges.
    dialer::DialerEnvironment::reset();
    dialer::DialerState::resetShared();
    dialer::DialerClient::resetShared();
    dialer::ProbeCounters::shared().reset();
    useDeadline(kLongDeadline);
    m_server = std::make_unique<authserver::AuthServer>();
    ASSERT_TRUE(m_server->start());
    Settings::set("DIALER_SERVER", "127.0.0.1");
    // The port exists only after start(), and a failed start returns from SetUp before any setting
    // is written.
    Settings::set("DIALER_PORT", std::to_string(m_server->port()));
    Settings::set("WIFI_INTERFACE", "lo");
}

void DialerTest::TearDown()
{
    m_server.reset();
    dialer::DialerEnvironment::reset();
    PlatformTest::TearDown();
}

void DialerTest::useDeadline(double seconds)
{
    // Stored as text through std::to_string, so 0.3 becomes 0.300000.
    foundation::Settings::set("DIALER_TIMEOUT", std::to_string(seconds));
}

void DialerTest::fixEnvironment()
{
    auto& env = dialer::DialerEnvironment::current();
    env.hostName = [] { return std::string("h"); };
    // These values make a new request authenticator the MD5 of h:1:2, and the device header
    // I83_____Z200iPhone followed by zeros.
    env.timeOfDay = [] { return dialer::TimeOfDay { 1, 2 }; };
    env.systemVersion = [] { return std::string("8.3"); };
    env.appVersion = [] { return std::string("2.0"); };
    env.model = [] { return std::optional<std::string>("iPhone"); };
}

} // namespace dialertest

#include "WiFiDialerLibrary/DialerClient.h"
#include "WiFiDialerLibrary/DialerSettings.h"

#include "Platform/Foundation/Settings.h"

#include "Tests/Support/NumberSettingCases.h"
#include "Tests/Support/PlatformTest.h"

namespace {

using foundation::Settings;

using DialerSettingsTest = testsupport::PlatformTest;

TEST_F(DialerSettingsTest, TheLibraryRegistersItsServerOnLoopback)
{
    dialer::registerDialerDefaults();
    EXPECT_EQ(Settings::get("DIALER_SERVER"), "127.0.0.1");
    EXPECT_EQ(Settings::get("DIALER_PORT"), "28888");
    EXPECT_EQ(Settings::get("DIALER_TIMEOUT"), "5");
    EXPECT_EQ(dialer::dialerServerPort(), 28888);
    EXPECT_EQ(dialer::dialerTimeout(), 5.0);
    EXPECT_EQ(Settings::get("WIFI_INTERFACE"), "lo");
}

// DIALER_TIMEOUT is how long the main thread waits for each answer, with the
// screen frozen: 1e300 once overflowed the wait's conversion into "forever",
// and a day froze it for a day.
TEST_F(DialerSettingsTest, TheExchangeDeadlineTakesATenthOfASecondToHalfAMinute)
{
    testsupport::expectNumberCases("DIALER_TIMEOUT", 5, testsupport::mainThreadWaitCases(), dialer::dialerTimeout);
}

TEST_F(DialerSettingsTest, PortsTakeOneTo65535)
{
    testsupport::expectNumberCases("DIALER_PORT", 28888, testsupport::portCases(),
                                   [] { return double(dialer::dialerServerPort()); });
    // The gateway's port is part of its address; a refused one means no gateway (0).
    testsupport::expectNumberCases(
        "CAMPUS_GATEWAY", 0, testsupport::portCases(),
        [] {
            const auto gateway = dialer::campusGateway();
            EXPECT_TRUE(!gateway || gateway->address == "127.0.0.1");
            return gateway ? double(gateway->port) : 0.0;
        },
        [](const std::string& port) { return "127.0.0.1:" + port; });
}

} // namespace

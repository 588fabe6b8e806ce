#include "WiFiDialerLibrary/DialerSettings.h"

#include "Platform/Foundation/Settings.h"

#include "Tests/Support/PlatformTest.h"

namespace {

using foundation::Settings;

using DialerSettingsTest = testsupport::PlatformTest;

TEST_F(DialerSettingsTest, TheLibraryRegistersItsServerOnLoopback)
{
    dialer::registerDialerDefaults();
    EXPECT_EQ(Settings::get("DIALER_SERVER"), "127.0.0.1");
    EXPECT_EQ(Settings::getInt("DIALER_PORT"), 28888);
    EXPECT_EQ(Settings::getDouble("DIALER_TIMEOUT"), 5.0);
    EXPECT_EQ(Settings::get("WIFI_INTERFACE"), "lo");
}

} // namespace

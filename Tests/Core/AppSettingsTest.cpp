/*
 * Checks the values the settings hold before anything sets them, and the names the app gives its
 * own files.
 */
#include "Class/Core/Shell/AppSettings.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"

#include "Tests/Support/PlatformTest.h"

namespace {

using foundation::Settings;

using AppSettingsTest = testsupport::PlatformTest;

TEST_F(AppSettingsTest, DefaultsPointAtLoopback)
{
    EXPECT_EQ(Settings::get("API_BASE_URL"), "http://127.0.0.1:8889");
    EXPECT_EQ(Settings::get("STATS_URL"), "http://127.0.0.1:8086/Gather");
    EXPECT_EQ(Settings::get("PARTNER_HOST"), "http://127.0.0.1:8890");
    EXPECT_EQ(Settings::get("PUSH_REGISTRAR"), "127.0.0.1:8081");
    EXPECT_EQ(Settings::get("WIFI_TIME_URL"), "http://127.0.0.1:8888");
    EXPECT_EQ(Settings::get("MACHINE"), "iPhone6,2");
    EXPECT_EQ(Settings::get("SIGNING_KEY").size(), 16u);
    EXPECT_EQ(Settings::get("PARTNER_KEY").size(), 16u);
    EXPECT_EQ(Settings::get("MUSIC_KEY").size(), 16u);
}

// The settings file name and the environment-variable prefix are checked as fixed texts, next to
// the app name.
TEST_F(AppSettingsTest, TheAppNamesItsFiles)
{
    EXPECT_EQ(foundation::Paths::appName(), "velmora");
    EXPECT_EQ(Settings::fileName(), "velmora.conf");
    EXPECT_EQ(foundation::Paths::environmentPrefix(), "VELMORA_");
}

} // namespace

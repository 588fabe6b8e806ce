// The reference server runs in a process of its own, without the app's
// settings: every key it checks a client's work with must default to the
// app's demo value there, or the demo app's requests and pages are refused.
// Its numeric settings have ranges, as every numeric setting.

#include "Tests/Support/NumberSettingCases.h"
#include "Tests/Support/PlatformTest.h"

#include "RefServer/PushRegistrar.h"
#include "RefServer/ServerSettings.h"

#include "Platform/Foundation/Settings.h"

#include <ostream>
#include <string>

namespace {

struct ServerKeyDefault {
    const char* name;
    const char* appDefault;

    friend std::ostream& operator<<(std::ostream& out, const ServerKeyDefault& key) { return out << key.name; }
};

class ServerKeyDefaults : public testsupport::PlatformTest,
                          public ::testing::WithParamInterface<ServerKeyDefault> {};

TEST_P(ServerKeyDefaults, MatchTheAppsDemoValueWithoutTheAppsSettings)
{
    refserver::registerServerSettings();
    EXPECT_EQ(foundation::Settings::get(GetParam().name), GetParam().appDefault);
}

INSTANTIATE_TEST_SUITE_P(CheckedByTheServer, ServerKeyDefaults,
                         ::testing::Values(ServerKeyDefault { "SIGNING_KEY", "vm2015demoSignKy" },
                                           ServerKeyDefault { "PARTNER_KEY", "vm2015partnerKey" },
                                           ServerKeyDefault { "MUSIC_KEY", "vm2015musicToken" }),
                         [](const auto& info) { return std::string(info.param.name); });

using ServerNumberSettings = testsupport::PlatformTest;

TEST_F(ServerNumberSettings, DeadlinesTakeATenthOfASecondToADay)
{
    refserver::registerServerSettings();
    for (const auto& setting : { refserver::kRequestDeadline, refserver::kWorkerIdle })
        testsupport::expectNumberCases(setting.name, setting.byDefault, testsupport::secondsCases(),
                                       [&] { return foundation::Settings::number(setting); });
}

// The server reads the dialer's deadline as the app does, so both take the same values.
TEST_F(ServerNumberSettings, TheDialersDeadlineTakesATenthOfASecondToHalfAMinuteAsInTheApp)
{
    refserver::registerServerSettings();
    testsupport::expectNumberCases(refserver::kDialerTimeout.name, refserver::kDialerTimeout.byDefault,
                                   testsupport::mainThreadWaitCases(),
                                   [] { return foundation::Settings::number(refserver::kDialerTimeout); });
}

TEST_F(ServerNumberSettings, TheRegistrarsPortTakesOneTo65535)
{
    testsupport::expectNumberCases(
        "PUSH_REGISTRAR", 8081, testsupport::portCases(), [] { return double(refserver::PushRegistrar::defaultPort()); },
        [](const std::string& port) { return "127.0.0.1:" + port; });
}

} // namespace

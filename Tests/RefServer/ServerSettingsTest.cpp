// The reference server runs in a process of its own, without the app's
// settings: every key it checks a client's work with must default to the
// app's demo value there, or the demo app's requests and pages are refused.

#include "Tests/Support/PlatformTest.h"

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

} // namespace

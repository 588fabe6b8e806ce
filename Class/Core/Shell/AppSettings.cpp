#include "Class/Core/Shell/AppSettings.h"

#include "Class/Core/Shell/AppFiles.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"

#include <mutex>

namespace AppSettings {

namespace {

// Scripts and checks rely on these names and values; the keys are demo values
// that a real installation overrides in velmora.conf or the environment.
constexpr struct {
    const char* name;
    const char* value;
} kDefaults[] = {
    { "API_BASE_URL", "http://127.0.0.1:8889" },
    { "STATS_URL", "http://127.0.0.1:8086/Gather" },
    { "SIGNING_KEY", "vm2015demoSignKy" },
    { "PARTNER_KEY", "vm2015partnerKey" },
    { "MUSIC_KEY", "vm2015musicToken" },
    { "PARTNER_HOST", "http://127.0.0.1:8890" },
    { "PUSH_REGISTRAR", "127.0.0.1:8081" },
    { "WIFI_TIME_URL", "http://127.0.0.1:8888" },
    { "WIFI_TIME_POPUP_URL", "http://127.0.0.1:8080" },
    { "MACHINE", "iPhone6,2" },
};

} // namespace

void start()
{
    foundation::Paths::setAppName(kAppName);
    foundation::ReplacedFiles::set(AppFiles::replacedWhole);
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& setting : kDefaults)
            foundation::Settings::registerDefault(setting.name, setting.value);
    });
}

} // namespace AppSettings

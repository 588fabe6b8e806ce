/*
 * Registers the server's setting defaults under a once_flag. Repeated or concurrent calls register
 * each name once, and later callers wait until the first registration has finished.
 */
#include "RefServer/ServerSettings.h"

#include "Platform/Foundation/Settings.h"

#include <mutex>

namespace refserver {

void registerServerSettings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using foundation::Settings;
        Settings::registerDefault("SIGNING_KEY", "vm2015demoSignKy");
        Settings::registerDefault("PARTNER_KEY", "vm2015partnerKey");
        Settings::registerDefault("MUSIC_KEY", "vm2015musicToken");
        Settings::registerDefault("PUSH_REGISTRAR", "127.0.0.1:8081");
        Settings::registerDefault("DEMO_SMS_CODE", "123456");
        Settings::registerDefault(kRequestDeadline);
        Settings::registerDefault(kWorkerIdle);
    });
}

} // namespace refserver

/*
 * Builds an environment backed by the real system: gethostname, gettimeofday, srandom and random,
 * and the dialer settings. current() keeps one process-wide copy. Tests overwrite its function
 * members, and reset() replaces the whole copy with a fresh one from system().
 */
#include "WiFiDialerLibrary/DialerEnvironment.h"

#include "WiFiDialerLibrary/DialerSettings.h"

#include "Platform/Foundation/Settings.h"

#include <cstdio>
#include <cstdlib>
#include <sys/time.h>
#include <unistd.h>

namespace dialer {

DialerEnvironment DialerEnvironment::system()
{
    DialerEnvironment env;
    env.hostName = [] {
        char name[256] {};
        // Passing one byte less than the buffer keeps the zero-initialised last byte as a
        // terminator, even when the name is cut.
        if (gethostname(name, sizeof name - 1) != 0)
            return std::string();
        return std::string(name);
    };
    env.timeOfDay = [] {
        timeval tv {};
        gettimeofday(&tv, nullptr);
        return TimeOfDay { static_cast<long>(tv.tv_sec), static_cast<unsigned>(tv.tv_usec) };
    };
    env.seedRandom = [](unsigned seed) { srandom(seed); };
    env.nextRandom = [] { return random(); };
    env.systemVersion = [] {
        registerDialerDefaults();
        return foundation::Settings::get("SYSTEM_VERSION");
    };
    env.appVersion = [] {
        registerDialerDefaults();
        return foundation::Settings::get("APP_VERSION");
    };
    env.model = []() -> std::optional<std::string> {
        registerDialerDefaults();
        auto model = foundation::Settings::get("DEVICE_MODEL");
        // An empty DEVICE_MODEL setting becomes nullopt, which deviceHeader replaces with its
        // fallback model text.
        if (model.empty())
            return std::nullopt;
        return model;
    };
    env.mainScreenSize = []() -> std::optional<ScreenSize> {
        // "320x568@2": points, then the scale.
        double width = 0, height = 0;
        // Only the two point dimensions are parsed: "320x568@2" gives width 320 and height 568,
        // and the scale is ignored. Text without both numbers gives nullopt.
        if (std::sscanf(foundation::Settings::get("SCREEN").c_str(), "%lfx%lf", &width, &height) != 2)
            return std::nullopt;
        return ScreenSize { width, height };
    };
    return env;
}

DialerEnvironment& DialerEnvironment::current()
{
    static DialerEnvironment env = system();
    return env;
}

void DialerEnvironment::reset()
{
    current() = system();
}

} // namespace dialer

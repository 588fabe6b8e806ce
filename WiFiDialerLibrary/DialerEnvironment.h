#pragma once
// What the dialer takes from the running system: host name, time of day, the
// C library's pseudo-random generator, and the device texts. Tests replace
// pieces to fix the values; reset() brings the system's back.

#include <functional>
#include <optional>
#include <string>

namespace dialer {

struct TimeOfDay {
    long seconds { 0 };
    unsigned microseconds { 0 };
};

struct ScreenSize {
    double width { 0 };
    double height { 0 };
};

struct DialerEnvironment {
    std::function<std::string()> hostName;
    std::function<TimeOfDay()> timeOfDay;
    std::function<void(unsigned)> seedRandom;   // srandom
    std::function<long()> nextRandom;           // random
    std::function<std::string()> systemVersion;
    std::function<std::string()> appVersion;
    std::function<std::optional<std::string>()> model;
    std::function<std::optional<ScreenSize>()> mainScreenSize;

    static DialerEnvironment& current();
    static void reset();
    static DialerEnvironment system();
};

} // namespace dialer

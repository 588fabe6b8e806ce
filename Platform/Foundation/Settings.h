#pragma once
// Settings: server addresses and ports, keys, the screen size. Each has a
// default that its owner registers (the platform only its own: SCREEN, the
// HTTP limits, the database busy timeout), overridden by "<app>.conf"
// (NAME=value lines, its first megabyte) in the data directory, then by the
// environment variable <APP>_<NAME> (see Paths::setAppName).
// Values of keys are secrets: never log them. A numeric setting has a range:
// absurd values (1e300, inf) never reach a conversion or a deadline.

#include <cstddef>
#include <optional>
#include <string>

namespace foundation {

// The values a numeric setting may take. Whole: no fraction (ports, bytes).
struct NumberRange {
    double lowest;
    double highest;
    bool whole { false };
};

// Timeouts and deadlines, in seconds: from a tenth of a second to a day.
inline constexpr NumberRange kSecondsRange { 0.1, 86400 };
// Waits that hold the main thread, in seconds (a busy database, the dialer's
// answers): the screen stays frozen for each, so half a minute at most.
inline constexpr NumberRange kMainThreadWaitRange { 0.1, 30 };
// Size limits, in bytes: from 1 KB to 1 GB.
inline constexpr NumberRange kBytesRange { 1024, 1024.0 * 1024 * 1024, true };
inline constexpr NumberRange kPortRange { 1, 65535, true };

// A numeric setting as its owner declares it: name, default and range.
struct NumberSetting {
    const char* name;
    double byDefault;
    NumberRange range;
};

class Settings {
public:
    // "<app>.conf" is read up to this size; the rest is ignored, and logged.
    static constexpr std::size_t kFileLimit = 1024 * 1024;

    // The effective value; "" for an unknown name.
    static std::string get(const std::string& name);

    // The effective value of a numeric setting. A value that is not a number,
    // NaN, infinite or outside the range reads as the default, and a log line
    // says so once (until the settings are read again). Unset or empty: the default.
    static double number(const NumberSetting& setting);
    // The same reading of a number that is part of a setting's value (the port
    // of "host:port"), named by the setting in the log line.
    static double numberIn(const std::string& name, const std::string& text, double byDefault, NumberRange range);

    // Registers the default of a name; the first registration of a name stands.
    static void registerDefault(const std::string& name, const std::string& value);
    // Registers a numeric setting's default as its text.
    static void registerDefault(const NumberSetting& setting);

    // "<app>.conf", read from the data directory.
    static std::string fileName();

    // A value set by a test or by the driver; wins over everything else.
    static void set(const std::string& name, const std::string& value);
    static void clearOverrides();

    // Re-reads the settings file from the current data directory.
    static void reload();
};

} // namespace foundation

#pragma once
// Settings: server addresses and ports, keys, the screen size. Each has a
// default that its owner registers (the platform only its own: SCREEN and the
// HTTP timeouts), overridden by "<app>.conf" (NAME=value lines) in the data
// directory, then by the environment variable <APP>_<NAME> (see Paths::setAppName).
// Values of keys are secrets: never log them.

#include <optional>
#include <string>

namespace foundation {

class Settings {
public:
    // The effective value; "" for an unknown name.
    static std::string get(const std::string& name);
    static int getInt(const std::string& name, int fallback = 0);
    static double getDouble(const std::string& name, double fallback = 0.0);

    // Registers the default of a name; the first registration of a name stands.
    static void registerDefault(const std::string& name, const std::string& value);

    // "<app>.conf", read from the data directory.
    static std::string fileName();

    // A value set by a test or by the driver; wins over everything else.
    static void set(const std::string& name, const std::string& value);
    static void clearOverrides();

    // Re-reads the settings file from the current data directory.
    static void reload();
};

} // namespace foundation

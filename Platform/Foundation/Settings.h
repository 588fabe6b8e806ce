#pragma once
// Build settings: every server address and port, every key, the screen size.
// Each has a compiled-in default, overridden by "velmora.conf" (NAME=value
// lines) in the data directory, then by the environment variable VELMORA_<NAME>.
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

    // Registers a default for a name that a later part of the app introduces.
    static void registerDefault(const std::string& name, const std::string& value);

    // A value set by a test or by the driver; wins over everything else.
    static void set(const std::string& name, const std::string& value);
    static void clearOverrides();

    // Re-reads velmora.conf from the current data directory.
    static void reload();
};

} // namespace foundation

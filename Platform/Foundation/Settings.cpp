#include "Platform/Foundation/Settings.h"

#include "Platform/Foundation/Paths.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace foundation {
namespace {

// The platform's own settings; the app and its libraries register theirs.
std::map<std::string, std::string> platformDefaults()
{
    return {
        { "SCREEN", "320x568@2" },
        { "HTTP_TIMEOUT", "60" },
        { "HTTP_CONNECT_TIMEOUT", "30" },
        { "PHOTO_LIBRARY", "Photos" },
        { "CAMERA", "0" },
        { "HTTP_MAX_REPLY_BYTES", "8388608" },
    };
}

struct Store {
    std::mutex mutex;
    std::map<std::string, std::string> defaults = platformDefaults();
    std::map<std::string, std::string> file;
    std::map<std::string, std::string> overrides;
    bool loaded { false };
    std::filesystem::path loadedFrom;
};

Store& store()
{
    static Store s;
    return s;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

void loadFile(Store& s, const std::filesystem::path& conf)
{
    s.file.clear();
    s.loadedFrom = conf;
    std::ifstream in(conf);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        s.file[trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    s.loaded = true;
}

// Where the settings come from: the conf file and the variables' prefix.
// Worked out again whenever the app's name or data directory changed, so a
// value read before --data-dir took effect does not pin another directory's conf.
struct Location {
    std::uint64_t generation { UINT64_MAX };
    std::filesystem::path conf;
    std::string prefix;
};

const Location& currentLocation()
{
    thread_local Location location;
    const auto generation = Paths::generation();
    if (location.generation != generation) {
        location.conf = Paths::dataDir() / Settings::fileName();
        location.prefix = Paths::environmentPrefix();
        location.generation = generation;
    }
    return location;
}

} // namespace

std::string Settings::get(const std::string& name)
{
    const auto& location = currentLocation();
    auto& s = store();
    std::lock_guard lock(s.mutex);
    if (auto it = s.overrides.find(name); it != s.overrides.end())
        return it->second;
    if (const char* env = std::getenv((location.prefix + name).c_str()))
        return env;
    if (!s.loaded || s.loadedFrom.native() != location.conf.native())
        loadFile(s, location.conf);
    if (auto it = s.file.find(name); it != s.file.end())
        return it->second;
    if (auto it = s.defaults.find(name); it != s.defaults.end())
        return it->second;
    return {};
}

int Settings::getInt(const std::string& name, int fallback)
{
    const auto text = get(name);
    try {
        return text.empty() ? fallback : std::stoi(text);
    } catch (...) {
        return fallback;
    }
}

double Settings::getDouble(const std::string& name, double fallback)
{
    const auto text = get(name);
    try {
        return text.empty() ? fallback : std::stod(text);
    } catch (...) {
        return fallback;
    }
}

std::string Settings::fileName()
{
    return Paths::appName() + ".conf";
}

void Settings::registerDefault(const std::string& name, const std::string& value)
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.defaults.emplace(name, value);
}

void Settings::set(const std::string& name, const std::string& value)
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.overrides[name] = value;
}

void Settings::clearOverrides()
{
    auto& s = store();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
}

void Settings::reload()
{
    const auto conf = Paths::dataDir() / fileName();
    auto& s = store();
    std::lock_guard lock(s.mutex);
    loadFile(s, conf);
}

} // namespace foundation

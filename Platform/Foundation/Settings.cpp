#include "Platform/Foundation/Settings.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PlatformSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace foundation {
namespace {

// The shortest text that reads back as the number: "60", "0.1", "8388608".
std::string numberText(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// The platform's own settings; the app and its libraries register theirs.
std::map<std::string, std::string> platformDefaults()
{
    std::map<std::string, std::string> defaults {
        { "SCREEN", "320x568@2" },
        { "PHOTO_LIBRARY", "Photos" },
        { "CAMERA", "0" },
    };
    for (const auto& number : { kHttpTimeout, kHttpConnectTimeout, kHttpMaxReplyBytes, kDatabaseBusyTimeout })
        defaults.emplace(number.name, numberText(number.byDefault));
    return defaults;
}

struct Store {
    std::mutex mutex;
    std::map<std::string, std::string> defaults = platformDefaults();
    std::map<std::string, std::string> file;
    std::map<std::string, std::string> overrides;
    bool loaded { false };
    std::filesystem::path loadedFrom;
    // The refused values already logged, as "NAME=value", since the settings were last read.
    std::set<std::string> refusalsLogged;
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

// The file's first kFileLimit bytes, without a line the limit cuts; the
// second is true when there was more.
std::pair<std::string, bool> readLimited(const std::filesystem::path& conf)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(conf, error);
    if (error)
        return { {}, false };
    std::ifstream in(conf, std::ios::binary);
    std::string text(std::min<std::uintmax_t>(size, Settings::kFileLimit + 1), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() <= Settings::kFileLimit)
        return { std::move(text), false };
    text.resize(Settings::kFileLimit);
    const auto lastEnd = text.rfind('\n');
    text.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    return { std::move(text), true };
}

void loadFile(Store& s, const std::filesystem::path& conf)
{
    s.file.clear();
    s.refusalsLogged.clear();
    s.loadedFrom = conf;
    auto [text, cut] = readLimited(conf);
    // A file of millions of lines would hold up the start and take hundreds of megabytes.
    if (cut)
        log(conf.filename().string() + " is larger than " + std::to_string(Settings::kFileLimit)
            + " bytes; only its first lines up to that size are read, the rest is ignored");
    std::istringstream in(std::move(text));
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

namespace {

// The number the whole text gives when it lies in the range; nothing otherwise.
std::optional<double> numberInRange(const std::string& text, NumberRange range)
{
    double value = 0;
    // from_chars takes no plus sign; "+5" is 5 all the same.
    const char* begin = text.data() + (text.size() > 1 && text[0] == '+' && text[1] != '-' ? 1 : 0);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value) || value < range.lowest
        || value > range.highest || (range.whole && value != std::floor(value)))
        return std::nullopt;
    return value;
}

// A value quoted in the log: a line of a huge file is not copied whole.
std::string quoted(const std::string& text)
{
    constexpr std::size_t kShown = 40;
    return "\"" + (text.size() <= kShown ? text : text.substr(0, kShown) + "...") + "\"";
}

} // namespace

double Settings::numberIn(const std::string& name, const std::string& text, double byDefault, NumberRange range)
{
    const auto trimmed = trim(text);
    if (trimmed.empty())
        return byDefault;
    if (const auto value = numberInRange(trimmed, range))
        return *value;
    auto& s = store();
    {
        std::lock_guard lock(s.mutex);
        if (!s.refusalsLogged.insert(name + "=" + trimmed).second)
            return byDefault;
    }
    log("setting " + name + ": " + quoted(trimmed) + " is not " + (range.whole ? "a whole number" : "a number")
        + " from " + numberText(range.lowest) + " to " + numberText(range.highest) + "; "
        + numberText(byDefault) + " is used");
    return byDefault;
}

double Settings::number(const NumberSetting& setting)
{
    return numberIn(setting.name, get(setting.name), setting.byDefault, setting.range);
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

void Settings::registerDefault(const NumberSetting& setting)
{
    registerDefault(setting.name, numberText(setting.byDefault));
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
    s.refusalsLogged.clear();
}

void Settings::reload()
{
    const auto conf = Paths::dataDir() / fileName();
    auto& s = store();
    std::lock_guard lock(s.mutex);
    loadFile(s, conf);
}

} // namespace foundation

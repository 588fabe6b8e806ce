#include "Platform/Foundation/TimeZone.h"

#include "Platform/Foundation/ZoneRules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>

namespace foundation {
namespace fs = std::filesystem;

namespace {

// Zone names come from settings and the environment: only plain database
// names are looked up, never a path that leaves the database folder.
bool isDatabaseName(std::string_view name)
{
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/'
            || c == '_' || c == '-' || c == '+';
        if (!ok)
            return false;
    }
    return true;
}

fs::path databaseFolder()
{
    if (const char* dir = std::getenv("TZDIR"); dir && *dir)
        return dir;
    return "/usr/share/zoneinfo";
}

std::optional<ZoneRules> loadFromDatabase(std::string_view name)
{
    if (!isDatabaseName(name))
        return std::nullopt;
    const fs::path file = databaseFolder() / std::string(name);
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
        return std::nullopt;
    const auto size = fs::file_size(file, ec);
    if (ec || size > 1024 * 1024)
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    if (!in)
        return std::nullopt;
    return ZoneRules::fromTzif(bytes);
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const ZoneRules>, std::less<>> cache;
    std::optional<TimeZone> defaultZone;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

TimeZone::TimeZone(std::string name, std::shared_ptr<const ZoneRules> rules)
    : m_name(std::move(name))
    , m_rules(std::move(rules))
{
}

std::optional<TimeZone> TimeZone::named(std::string_view name)
{
    if (!name.empty() && name.front() == ':')
        name.remove_prefix(1);
    if (name == "UTC" || name == "GMT" || name == "Etc/UTC" || name == "Z")
        return utc();

    auto& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (auto it = r.cache.find(name); it != r.cache.end())
            return TimeZone(std::string(name), it->second);
    }
    auto rules = loadFromDatabase(name);
    if (!rules)
        rules = ZoneRules::fromPosix(name);
    if (!rules)
        return std::nullopt;
    auto shared = std::make_shared<const ZoneRules>(std::move(*rules));
    std::lock_guard lock(r.mutex);
    r.cache.emplace(std::string(name), shared);
    return TimeZone(std::string(name), shared);
}

TimeZone TimeZone::utc()
{
    static const auto rules = std::make_shared<const ZoneRules>(ZoneRules::fixed(0));
    return TimeZone("UTC", rules);
}

TimeZone TimeZone::defaultZone()
{
    auto& r = registry();
    {
        std::lock_guard lock(r.mutex);
        if (r.defaultZone)
            return *r.defaultZone;
    }
    std::optional<TimeZone> zone;
    if (const char* tz = std::getenv("TZ"); tz && *tz)
        zone = named(tz);
    std::lock_guard lock(r.mutex);
    if (!r.defaultZone)
        r.defaultZone = zone ? *zone : utc();
    return *r.defaultZone;
}

bool TimeZone::setDefault(std::string_view name)
{
    auto zone = named(name);
    if (!zone)
        return false;
    setDefault(*zone);
    return true;
}

void TimeZone::setDefault(const TimeZone& zone)
{
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.defaultZone = zone;
}

int TimeZone::offsetAt(double time) const
{
    // Far outside any calendar the app shows; keeps the conversion defined.
    constexpr double kLimit = 1e13;
    if (!std::isfinite(time))
        time = 0;
    return m_rules->offsetAt(static_cast<int64_t>(std::floor(std::clamp(time, -kLimit, kLimit))));
}

double TimeZone::timeFromLocal(long long localSeconds) const
{
    // Offsets a day either side cover any single transition near the wall time.
    const int before = m_rules->offsetAt(localSeconds - 86400);
    const int after = m_rules->offsetAt(localSeconds + 86400);
    std::optional<long long> best;
    for (int offset : { before, after }) {
        const long long candidate = localSeconds - offset;
        if (m_rules->offsetAt(candidate) == offset && (!best || candidate < *best))
            best = candidate;
    }
    if (!best)
        best = localSeconds - before;
    return static_cast<double>(*best);
}

} // namespace foundation

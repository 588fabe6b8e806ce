/*
 * Turns zone names into shared offset rules and answers UTC offsets and the reverse conversion
 * from local wall time. named() strips a leading colon and maps the UTC names to a fixed zero
 * offset. Otherwise it tries the system database through the date library, then a POSIX rule
 * string, and caches each result by name under the registry's mutex. A database zone uses the
 * compiled file's trailing POSIX rule for times past the library's last listed period.
 * defaultZone() takes TZ on first use, falling back to UTC, unless setDefault has already stored a
 * zone.
 */
#include "Platform/Foundation/TimeZone.h"

#include "Platform/Foundation/PosixZone/PosixZone.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>

namespace foundation {
namespace fs = std::filesystem;

class TimeZone::Rules {
public:
    virtual ~Rules() = default;
    // Returns the offset in seconds that turns UTC into local time; timeFromLocal subtracts it
    // from a local time to get UTC.
    virtual int offsetAt(int64_t utcSeconds) const = 0;
};

namespace {

class FixedRules final : public TimeZone::Rules {
public:
    explicit FixedRules(int offset) : m_offset(offset) {}
    int offsetAt(int64_t) const override { return m_offset; }

private:
    int m_offset;
};

class PosixRules final : public TimeZone::Rules {
public:
    explicit PosixRules(std::shared_ptr<const PosixZone> zone) : m_zone(std::move(zone)) {}
    int offsetAt(int64_t utcSeconds) const override { return m_zone->offsetAt(utcSeconds); }

private:
    std::shared_ptr<const PosixZone> m_zone;
};

// A zone of the system's database. The library stops at the file's last
// listed change; after it the rule at the end of the file applies, which the
// library leaves to its reader.
class DatabaseRules final : public TimeZone::Rules {
public:
    DatabaseRules(const date::time_zone* zone, std::shared_ptr<const PosixZone> footer)
        : m_zone(zone)
        , m_footer(std::move(footer))
    {
    }

    int offsetAt(int64_t utcSeconds) const override
    {
        const date::sys_seconds time { std::chrono::seconds(utcSeconds) };
        const auto info = m_zone->get_info(time);
        // An end at or beyond year 10000 marks the open-ended last period, where the footer rule
        // decides. Without a footer, the library's offset stands.
        if (m_footer && info.end >= kOpenEnded)
            return m_footer->offsetAt(utcSeconds);
        return static_cast<int>(info.offset.count());
    }

private:
    // The library's end of the last period lies near the year 32767.
    static constexpr date::sys_seconds kOpenEnded { std::chrono::seconds(253402300800) }; // year 10000

    const date::time_zone* m_zone;
    std::shared_ptr<const PosixZone> m_footer;
};

// Zone names come from settings and the environment: only plain database
// names are looked up, never a path that leaves the database folder.
bool isDatabaseName(std::string_view name)
{
    // Rejects empty or over-long names, a leading slash and any "..", then allows only letters,
    // digits and "/_-+".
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

// The rule on the last line of a compiled zone file ("\nEST5EDT,M3.2.0,M11.1.0\n").
std::shared_ptr<const PosixZone> footerRule(std::string_view name)
{
    std::ifstream in(fs::path("/usr/share/zoneinfo") / std::string(name), std::ios::binary);
    in.seekg(0, std::ios::end);
    const auto size = static_cast<long long>(in.tellg());
    if (!in || size < 2)
        return nullptr;
    // Only the last 512 bytes are read, so the footer line must fit in them, and the file must end
    // in a newline.
    const long long tail = std::min<long long>(size, 512);
    std::string bytes(static_cast<size_t>(tail), '\0');
    in.seekg(size - tail);
    in.read(bytes.data(), tail);
    if (!in || bytes.back() != '\n')
        return nullptr;
    // The search starts before the final newline, so start is the newline that opens the last
    // line. The substring drops both newlines: bytes ending "\nX\n" give "X".
    const auto start = bytes.rfind('\n', bytes.size() - 2);
    if (start == std::string::npos)
        return nullptr;
    return PosixZone::parse(std::string_view(bytes).substr(start + 1, bytes.size() - start - 2));
}

std::shared_ptr<const TimeZone::Rules> loadFromDatabase(std::string_view name)
{
    if (!isDatabaseName(name))
        return nullptr;
    try {
        // locate_zone throws for an unknown name; the catch returns null so named() can try the
        // name as a POSIX rule.
        const auto* zone = date::locate_zone(name);
        return std::make_shared<DatabaseRules>(zone, footerRule(name));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<const TimeZone::Rules> loadPosix(std::string_view rule)
{
    auto zone = PosixZone::parse(rule);
    return zone ? std::make_shared<PosixRules>(std::move(zone)) : nullptr;
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const TimeZone::Rules>, std::less<>> cache;
    std::optional<TimeZone> defaultZone;
};

Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

TimeZone::TimeZone(std::string name, std::shared_ptr<const Rules> rules)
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
    // Loading runs outside the lock, so two threads may load the same name. emplace keeps the
    // first stored rules, while each caller returns the rules it loaded.
    auto rules = loadFromDatabase(name);
    if (!rules)
        rules = loadPosix(name);
    // Names that fail are not cached, so each later lookup tries the database and the POSIX parser
    // again.
    if (!rules)
        return std::nullopt;
    std::lock_guard lock(r.mutex);
    r.cache.emplace(std::string(name), rules);
    return TimeZone(std::string(name), rules);
}

TimeZone TimeZone::utc()
{
    static const std::shared_ptr<const Rules> rules = std::make_shared<FixedRules>(0);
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
    // named() takes the registry mutex itself, so it runs before the lock is taken here.
    if (const char* tz = std::getenv("TZ"); tz && *tz)
        zone = named(tz);
    std::lock_guard lock(r.mutex);
    // A default stored meanwhile by another thread or by setDefault stands; this lookup's result
    // is then dropped.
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
    // NaN and infinities read as time 0. Clamping to ±1e13 keeps the int64 conversion defined, and
    // floor sends -0.5 to -1 rather than 0.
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

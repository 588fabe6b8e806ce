#pragma once
// A time zone from the system's tz database ("Asia/Shanghai"), or a POSIX TZ
// rule ("CST-8"), both read by the tz library. Copies are cheap and immutable, so any thread may use one.
// The process default comes from the TZ environment variable, else UTC, and
// can be replaced (tests and the driver pin it).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

class TimeZone {
public:
    // nullopt when the name is neither a zone of the database nor a valid rule.
    static std::optional<TimeZone> named(std::string_view name);
    static TimeZone utc();

    static TimeZone defaultZone();
    // False (and the default unchanged) when the name is unknown.
    static bool setDefault(std::string_view name);
    static void setDefault(const TimeZone& zone);

    const std::string& name() const { return m_name; }
    // Seconds east of UTC in force at a time (seconds since 1970).
    int offsetAt(double time) const;
    // The time at which the zone's clocks show the given wall-clock second
    // (counted like a UTC time). In a gap (clocks jump forward) the wall time
    // is read with the offset before the gap, so it lands after the gap; in an
    // overlap the earlier of the two times is taken.
    double timeFromLocal(long long localSeconds) const;

    // What a zone's offsets come from; defined where the zones are read.
    class Rules;

private:
    TimeZone(std::string name, std::shared_ptr<const Rules> rules);

    std::string m_name;
    std::shared_ptr<const Rules> m_rules;
};

} // namespace foundation

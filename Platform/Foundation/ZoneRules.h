#pragma once
// The offset rules of one time zone, read from a compiled tz database file
// (TZif) or from a POSIX TZ rule such as "CST-8" or "EST5EDT,M3.2.0,M11.1.0".
// Pure data once built, so any thread may use it without locks.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class ZoneRules {
public:
    static std::optional<ZoneRules> fromTzif(std::string_view bytes);
    static std::optional<ZoneRules> fromPosix(std::string_view rule);
    static ZoneRules fixed(int offsetSeconds);

    // Seconds east of UTC in force at the given UTC second.
    int offsetAt(int64_t utcSeconds) const;

private:
    struct PosixDate {
        enum class Kind { Julian1, Julian0, MonthWeekDay } kind { Kind::MonthWeekDay };
        int day { 0 }, month { 0 }, week { 0 }, weekday { 0 };
        int secondsOfDay { 7200 };
    };
    struct PosixRule {
        int stdOffset { 0 };
        bool hasDst { false };
        int dstOffset { 0 };
        PosixDate start, end;
    };

    static bool parsePosix(std::string_view text, PosixRule& rule);
    static int posixOffsetAt(const PosixRule& rule, int64_t utcSeconds);
    static int64_t posixTransition(const PosixDate& date, int year, int offsetInForce);

    std::vector<int64_t> m_transitions;
    std::vector<int> m_offsetAfter;
    int m_initialOffset { 0 };
    std::optional<PosixRule> m_footer;
};

} // namespace foundation

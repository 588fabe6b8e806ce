/*
 * Builds the offset rules of a time zone from TZif bytes or a POSIX TZ string, then answers which
 * offset from UTC applies at a UTC second. A bounds-checked big-endian reader walks the TZif
 * header and data blocks. For version 2 and later the 32-bit block is skipped, the 64-bit block is
 * read, and the POSIX rule after it is kept as a footer for instants at or after the last
 * transition. The POSIX helpers each consume what they read from a string_view passed by
 * reference, so they must run in field order. offsetAt binary-searches the transition table and
 * falls back to the footer, which works out that year's start and end instants.
 */
#include "Platform/Foundation/ZoneRules.h"

#include "Platform/Foundation/CivilTime.h"

#include <algorithm>
#include <cctype>

namespace foundation {

namespace {

// Limits far above any real zone; beyond them the file is not trusted.
constexpr uint32_t kMaxTransitions = 100000;
// Type indices are read as single bytes, so no more than 256 types can be addressed.
constexpr uint32_t kMaxTypes = 256;

class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : m_bytes(bytes) {}

    bool skip(size_t n)
    {
        // Written as n > size - pos, not pos + n > size, so a huge n cannot wrap; pos never passes
        // size, so the subtraction cannot underflow.
        if (n > m_bytes.size() - m_pos)
            return false;
        m_pos += n;
        return true;
    }
    bool u8(uint8_t& out)
    {
        if (m_pos >= m_bytes.size())
            return false;
        out = static_cast<uint8_t>(m_bytes[m_pos++]);
        return true;
    }
    bool u32(uint32_t& out)
    {
        uint64_t v = 0;
        if (!bigEndian(4, v))
            return false;
        out = static_cast<uint32_t>(v);
        return true;
    }
    bool i32(int64_t& out)
    {
        uint64_t v = 0;
        if (!bigEndian(4, v))
            return false;
        // Reinterprets the four bytes as two's complement: FF FF FF FF gives -1, not 4294967295.
        out = static_cast<int32_t>(static_cast<uint32_t>(v));
        return true;
    }
    bool i64(int64_t& out)
    {
        uint64_t v = 0;
        if (!bigEndian(8, v))
            return false;
        out = static_cast<int64_t>(v);
        return true;
    }
    std::string_view rest() const { return m_bytes.substr(m_pos); }

private:
    // Most significant byte first: 00 00 01 00 gives 256. When too few bytes remain, the position
    // does not move.
    bool bigEndian(size_t n, uint64_t& out)
    {
        if (n > m_bytes.size() - m_pos)
            return false;
        out = 0;
        for (size_t i = 0; i < n; ++i)
            out = (out << 8) | static_cast<uint8_t>(m_bytes[m_pos++]);
        return true;
    }

    std::string_view m_bytes;
    size_t m_pos { 0 };
};

struct TzifHeader {
    char version { 0 };
    uint32_t isutcnt { 0 }, isstdcnt { 0 }, leapcnt { 0 }, timecnt { 0 }, typecnt { 0 }, charcnt { 0 };
};

bool readHeader(ByteReader& in, TzifHeader& h)
{
    // The magic is compared before skipping it; a version byte and 15 reserved bytes follow, then
    // the six counts in file order. typecnt of 0 is refused because fromTzif reads offsets[0].
    if (in.rest().substr(0, 4) != "TZif" || !in.skip(4))
        return false;
    uint8_t version = 0;
    if (!in.u8(version) || !in.skip(15))
        return false;
    h.version = static_cast<char>(version);
    return in.u32(h.isutcnt) && in.u32(h.isstdcnt) && in.u32(h.leapcnt) && in.u32(h.timecnt) && in.u32(h.typecnt)
        && in.u32(h.charcnt) && h.timecnt <= kMaxTransitions && h.typecnt >= 1 && h.typecnt <= kMaxTypes;
}

// Parses "[+-]hh[:mm[:ss]]" into seconds; hours up to 167 as the TZ extension allows.
bool parseClock(std::string_view& s, int& seconds)
{
    // Minutes and seconds are optional, each introduced by ':'. Each part takes at most three
    // digits, and any extra digit stays in the view for the caller. Example: "-5:30" gives parts
    // 5, 30, 0 and seconds -19800.
    int sign = 1;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        sign = s[0] == '-' ? -1 : 1;
        s.remove_prefix(1);
    }
    int parts[3] = { 0, 0, 0 };
    for (int i = 0; i < 3; ++i) {
        if (i > 0) {
            if (s.empty() || s[0] != ':')
                break;
            s.remove_prefix(1);
        }
        int digits = 0, value = 0;
        while (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0])) && digits < 3) {
            value = value * 10 + (s[0] - '0');
            s.remove_prefix(1);
            ++digits;
        }
        if (digits == 0)
            return false;
        parts[i] = value;
    }
    if (parts[0] > 167 || parts[1] > 59 || parts[2] > 59)
        return false;
    seconds = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
    return true;
}

// The quoted form needs at least one character between '<' and '>', and the plain form needs three
// or more letters. "EST5" leaves "5" in the view.
bool parseName(std::string_view& s)
{
    if (!s.empty() && s[0] == '<') {
        const auto close = s.find('>');
        if (close == std::string_view::npos || close < 2)
            return false;
        s.remove_prefix(close + 1);
        return true;
    }
    size_t n = 0;
    while (n < s.size() && std::isalpha(static_cast<unsigned char>(s[n])))
        ++n;
    if (n < 3)
        return false;
    s.remove_prefix(n);
    return true;
}

// Reads up to four digits, so at most 9999; range checks are left to the caller.
bool parseNumber(std::string_view& s, int& out)
{
    int digits = 0;
    out = 0;
    while (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0])) && digits < 4) {
        out = out * 10 + (s[0] - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits > 0;
}

} // namespace

ZoneRules ZoneRules::fixed(int offsetSeconds)
{
    ZoneRules rules;
    rules.m_initialOffset = offsetSeconds;
    return rules;
}

std::optional<ZoneRules> ZoneRules::fromTzif(std::string_view bytes)
{
    ByteReader in(bytes);
    TzifHeader h;
    if (!readHeader(in, h))
        return std::nullopt;
    bool wide = false;
    if (h.version >= '2') {
        // Skip the 32-bit block; the 64-bit block and the rule after it follow.
        const uint64_t v1 = uint64_t { h.timecnt } * 5 + uint64_t { h.typecnt } * 6 + h.charcnt
            + uint64_t { h.leapcnt } * 8 + h.isstdcnt + h.isutcnt;
        if (!in.skip(v1) || !readHeader(in, h))
            return std::nullopt;
        wide = true;
    }

    std::vector<int64_t> times(h.timecnt);
    for (auto& t : times)
        if (!(wide ? in.i64(t) : in.i32(t)))
            return std::nullopt;
    // Each index must be below typecnt, which keeps offsets[i] in range further down.
    std::vector<uint8_t> typeIndex(h.timecnt);
    for (auto& i : typeIndex)
        if (!in.u8(i) || i >= h.typecnt)
            return std::nullopt;
    std::vector<int> offsets(h.typecnt);
    for (auto& o : offsets) {
        int64_t utoff = 0;
        uint8_t isdst = 0, abbr = 0;
        // isdst and the abbreviation index are read only to keep the reader aligned; only offsets
        // within ±26 hours are kept.
        if (!in.i32(utoff) || !in.u8(isdst) || !in.u8(abbr) || utoff < -26 * 3600 || utoff > 26 * 3600)
            return std::nullopt;
        o = static_cast<int>(utoff);
    }
    // A leap record is 12 bytes in the 64-bit block (8-byte time, 4-byte correction) and 8 in the
    // 32-bit one.
    if (!in.skip(h.charcnt) || !in.skip(uint64_t { h.leapcnt } * (wide ? 12 : 8)) || !in.skip(h.isstdcnt)
        || !in.skip(h.isutcnt))
        return std::nullopt;
    // offsetAt relies on upper_bound, which needs ascending times.
    if (!std::is_sorted(times.begin(), times.end()))
        return std::nullopt;

    ZoneRules rules;
    rules.m_transitions = std::move(times);
    // Type 0 supplies the offset before the first transition.
    rules.m_initialOffset = offsets[0];
    // m_offsetAfter runs parallel to m_transitions: entry k is the offset from transition k
    // onward.
    for (uint8_t i : typeIndex)
        rules.m_offsetAfter.push_back(offsets[i]);

    if (wide) {
        std::string_view footer = in.rest();
        // The footer sits between newlines. If it is empty or fails to parse, m_footer stays empty
        // and the file still loads.
        if (footer.size() >= 2 && footer[0] == '\n') {
            footer.remove_prefix(1);
            footer = footer.substr(0, footer.find('\n'));
            PosixRule rule;
            if (!footer.empty() && parsePosix(footer, rule))
                rules.m_footer = rule;
        }
    }
    return rules;
}

std::optional<ZoneRules> ZoneRules::fromPosix(std::string_view text)
{
    // A leading ':' is refused.
    if (!text.empty() && text[0] == ':')
        return std::nullopt;
    PosixRule rule;
    if (!parsePosix(text, rule))
        return std::nullopt;
    ZoneRules rules;
    rules.m_initialOffset = rule.stdOffset;
    rules.m_footer = rule;
    return rules;
}

// POSIX offsets count west: "EST5" gives west 18000 and stdOffset -18000. Without an explicit DST
// offset, daylight time is one hour ahead of standard.
bool ZoneRules::parsePosix(std::string_view s, PosixRule& rule)
{
    int west = 0;
    if (!parseName(s) || !parseClock(s, west))
        return false;
    rule.stdOffset = -west;
    if (s.empty())
        return true;

    if (!parseName(s))
        return false;
    rule.hasDst = true;
    rule.dstOffset = rule.stdOffset + 3600;
    if (!s.empty() && s[0] != ',') {
        if (!parseClock(s, west))
            return false;
        rule.dstOffset = -west;
    }
    if (s.empty()) {
        // No dates given: the rule that POSIX systems assume (US since 2007).
        rule.start = { PosixDate::Kind::MonthWeekDay, 0, 3, 2, 0, 7200 };
        rule.end = { PosixDate::Kind::MonthWeekDay, 0, 11, 1, 0, 7200 };
        return true;
    }

    auto parseDate = [&](PosixDate& date) {
        if (s.empty() || s[0] != ',')
            return false;
        s.remove_prefix(1);
        if (!s.empty() && s[0] == 'M') {
            s.remove_prefix(1);
            date.kind = PosixDate::Kind::MonthWeekDay;
            if (!parseNumber(s, date.month) || s.empty() || s[0] != '.')
                return false;
            s.remove_prefix(1);
            if (!parseNumber(s, date.week) || s.empty() || s[0] != '.')
                return false;
            s.remove_prefix(1);
            if (!parseNumber(s, date.weekday))
                return false;
            // Week 5 is allowed and means the last such weekday; posixTransition handles it.
            if (date.month < 1 || date.month > 12 || date.week < 1 || date.week > 5 || date.weekday > 6)
                return false;
        } else if (!s.empty() && s[0] == 'J') {
            s.remove_prefix(1);
            date.kind = PosixDate::Kind::Julian1;
            // Jn counts 1 to 365 and never counts February 29; a plain n counts 0 to 365 and does.
            if (!parseNumber(s, date.day) || date.day < 1 || date.day > 365)
                return false;
        } else {
            date.kind = PosixDate::Kind::Julian0;
            if (!parseNumber(s, date.day) || date.day > 365)
                return false;
        }
        date.secondsOfDay = 7200;
        if (!s.empty() && s[0] == '/') {
            s.remove_prefix(1);
            if (!parseClock(s, date.secondsOfDay))
                return false;
        }
        return true;
    };
    // Both dates are required, with nothing left after them.
    return parseDate(rule.start) && parseDate(rule.end) && s.empty();
}

int64_t ZoneRules::posixTransition(const PosixDate& date, int year, int offsetInForce)
{
    using namespace civil;
    int64_t day = 0;
    switch (date.kind) {
    case PosixDate::Kind::Julian1:
        // In a leap year, days from 60 on move one later to step over February 29: J60 lands 60
        // days after January 1, which is March 1.
        day = daysFromCivil(year, 1, 1) + date.day - 1 + (isLeapYear(year) && date.day >= 60 ? 1 : 0);
        break;
    case PosixDate::Kind::Julian0:
        day = daysFromCivil(year, 1, 1) + date.day;
        break;
    case PosixDate::Kind::MonthWeekDay: {
        const int64_t first = daysFromCivil(year, date.month, 1);
        // Finds the first matching weekday, then adds whole weeks. If that passes the month's end,
        // it steps back a week, so week 5 means the last. Example: the first of the month has
        // weekday 5 and the rule asks for weekday 0, week 2, giving 1 + 2 + 7 = 10.
        int dayOfMonth = 1 + (date.weekday - weekdayFromDays(first) + 7) % 7 + (date.week - 1) * 7;
        if (dayOfMonth > daysInMonth(year, date.month))
            dayOfMonth -= 7;
        day = first + dayOfMonth - 1;
        break;
    }
    }
    // The rule's time is local time under the offset in force just before the change, so
    // subtracting that offset gives UTC.
    return day * 86400 + date.secondsOfDay - offsetInForce;
}

int ZoneRules::posixOffsetAt(const PosixRule& rule, int64_t utcSeconds)
{
    if (!rule.hasDst)
        return rule.stdOffset;
    int64_t year = 0;
    int month = 0, day = 0;
    // The year is taken from the standard-time local date; floorDiv rounds negative seconds down
    // to the earlier day.
    civil::civilFromDays(civil::floorDiv(utcSeconds + rule.stdOffset, 86400), year, month, day);
    const int64_t start = posixTransition(rule.start, static_cast<int>(year), rule.stdOffset);
    const int64_t end = posixTransition(rule.end, static_cast<int>(year), rule.dstOffset);
    // When start < end, daylight time lies inside the year. Otherwise it spans the year's turn,
    // and daylight time is everything outside [end, start).
    const bool dst = start < end ? (utcSeconds >= start && utcSeconds < end) : !(utcSeconds >= end && utcSeconds < start);
    return dst ? rule.dstOffset : rule.stdOffset;
}

int ZoneRules::offsetAt(int64_t utcSeconds) const
{
    // Without a footer, the last transition's offset holds from then on.
    if (m_transitions.empty() || utcSeconds >= m_transitions.back()) {
        if (m_footer)
            return posixOffsetAt(*m_footer, utcSeconds);
        return m_transitions.empty() ? m_initialOffset : m_offsetAfter.back();
    }
    if (utcSeconds < m_transitions.front())
        return m_initialOffset;
    // An instant equal to a transition already takes the new offset. With times {100, 200}, 150
    // finds 200 at index 1, so offsetAfter[0] applies.
    const auto it = std::upper_bound(m_transitions.begin(), m_transitions.end(), utcSeconds);
    return m_offsetAfter[static_cast<size_t>(it - m_transitions.begin()) - 1];
}

} // namespace foundation

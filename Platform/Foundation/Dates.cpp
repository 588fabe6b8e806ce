/*
 * Formats and parses times with date patterns, using English names. Both go through
 * tokenizeDatePattern. Formatting splits the time into calendar fields and writes each token in
 * turn. Parsing walks the tokens against the text and collects what it reads in ParsedFields. It
 * then fills in whatever the pattern lacks from defaults and returns the time through
 * dateFromComponents, which also rejects impossible dates such as 31 April.
 */
#include "Platform/Foundation/Dates.h"

#include "Platform/Foundation/CivilTime.h"
#include "Platform/Foundation/DatePattern.h"

#include <array>
#include <cctype>
#include <cstdlib>

namespace foundation {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = { "January", "February", "March", "April", "May", "June",
    "July", "August", "September", "October", "November", "December" };
constexpr std::array<std::string_view, 7> kWeekdayNames = { "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday",
    "Friday", "Saturday" };
constexpr std::array<std::string_view, 2> kDayPeriods = { "AM", "PM" };

// Names by field width: 3 or less abbreviated, 4 full, 5 a single letter.
std::string_view nameOfWidth(std::string_view full, int width)
{
    // E.g. Wednesday is W as EEEEE, Wednesday as EEEE, and Wed as E to EEE.
    if (width >= 5)
        return full.substr(0, 1);
    if (width == 4)
        return full;
    return full.substr(0, 3);
}

std::string padded(long long value, int width)
{
    // The sign goes back on after the zeros, so -5 at width 3 gives -005.
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

std::string yearText(long long year, int width)
{
    // Only the last two digits are kept, and they stay non-negative: year -5 gives 95.
    if (width == 2)
        return padded(((year % 100) + 100) % 100, 2);
    return padded(year, width);
}

// Week-based year with weeks starting on Sunday and week 1 holding 1 January:
// the last days of December belong to the next year when their week holds it.
long long weekYear(const DateComponents& c)
{
    // 7 - weekday counts the days to the week's Saturday; if that passes 31 December, the week
    // holds 1 January. A Thursday 30 December gives 30 + 2 = 32, so it belongs to the next year,
    // while a Thursday 29 December stays in its own year.
    if (c.month == 12 && c.day + (7 - c.weekday) > 31)
        return c.year + 1;
    return c.year;
}

void formatField(std::string& out, const DatePatternToken& t, const DateComponents& c)
{
    switch (t.letter) {
    case 'y': out += yearText(c.year, t.width); break;
    case 'Y': out += yearText(weekYear(c), t.width); break;
    case 'M':
        if (t.width <= 2)
            out += padded(c.month, t.width);
        else
            out += nameOfWidth(kMonthNames[c.month - 1], t.width);
        break;
    case 'd': out += padded(c.day, t.width); break;
    case 'H': out += padded(c.hour, t.width); break;
    // Hour 0 shows as 12, and hour 13 as 1.
    case 'h': out += padded(c.hour % 12 == 0 ? 12 : c.hour % 12, t.width); break;
    case 'm': out += padded(c.minute, t.width); break;
    case 's': out += padded(c.second, t.width); break;
    case 'a': out += kDayPeriods[c.hour < 12 ? 0 : 1]; break;
    case 'E': out += nameOfWidth(kWeekdayNames[c.weekday - 1], t.width); break;
    default: break;
    }
}

// ---- parsing ----

struct ParsedFields {
    // When unset, the year stays at the DateComponents default of 1970.
    std::optional<long long> year;
    bool twoDigitYear { false };
    int month { 1 }, day { 1 };
    // Kept apart so that an H field wins over h and a, which are combined only at the end.
    std::optional<int> hour24, hour12;
    int minute { 0 }, second { 0 };
    std::optional<bool> pm;
};

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Reads between minDigits and maxDigits ASCII digits.
bool readDigits(std::string_view& text, int minDigits, int maxDigits, long long& value)
{
    int n = 0;
    value = 0;
    // Stops at maxDigits or at the first non-digit; when there are too few digits, the text is
    // left as it was.
    while (n < maxDigits && n < static_cast<int>(text.size()) && std::isdigit(static_cast<unsigned char>(text[n]))) {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n < minDigits)
        return false;
    text.remove_prefix(static_cast<size_t>(n));
    return true;
}

// Index of the longest name (in its form for the width) that the text starts with.
template<size_t N>
std::optional<size_t> readName(std::string_view& text, const std::array<std::string_view, N>& names, int width)
{
    std::optional<size_t> best;
    size_t bestLength = 0;
    for (size_t i = 0; i < N; ++i) {
        const std::string_view name = width < 0 ? names[i] : nameOfWidth(names[i], width);
        // The match ignores case, so "mar" matches Mar. A width below 0 uses the names as they
        // stand, as for AM and PM.
        if (name.size() > bestLength && equalsIgnoringCase(text.substr(0, name.size()), name)) {
            best = i;
            bestLength = name.size();
        }
    }
    if (best)
        text.remove_prefix(bestLength);
    return best;
}

bool parseField(std::string_view& text, const DatePatternToken& t, bool abutsNumeric, ParsedFields& f)
{
    if (t.isNumeric()) {
        int minDigits = 1, maxDigits = 2;
        if (t.letter == 'y' || t.letter == 'Y') {
            // yy takes exactly two digits, yyyy or wider takes four up to the width, and y or yyy
            // takes one to four.
            minDigits = t.width == 2 ? 2 : (t.width >= 4 ? 4 : 1);
            maxDigits = t.width == 2 ? 2 : std::max(4, t.width);
        }
        // Next to another digit field, non-year fields take exactly their width and years take at
        // least their minimum, so "20240315" under yyyyMMdd splits into 2024, 03 and 15.
        if (abutsNumeric)
            minDigits = maxDigits = std::max(t.width, t.letter == 'y' || t.letter == 'Y' ? minDigits : t.width);
        long long v = 0;
        if (!readDigits(text, minDigits, maxDigits, v))
            return false;
        switch (t.letter) {
        case 'y': case 'Y':
            f.year = v;
            f.twoDigitYear = t.width == 2;
            return true;
        case 'M': f.month = static_cast<int>(v); return v >= 1 && v <= 12;
        // The day is only checked against 31 here; dateFromComponents later rejects a day past the
        // end of its month.
        case 'd': f.day = static_cast<int>(v); return v >= 1 && v <= 31;
        case 'H': f.hour24 = static_cast<int>(v); return v <= 23;
        case 'h': f.hour12 = static_cast<int>(v); return v >= 1 && v <= 12;
        case 'm': f.minute = static_cast<int>(v); return v <= 59;
        case 's': f.second = static_cast<int>(v); return v <= 59;
        default: return false;
        }
    }
    switch (t.letter) {
    case 'M': {
        auto month = readName(text, kMonthNames, t.width);
        if (!month)
            return false;
        f.month = static_cast<int>(*month) + 1;
        return true;
    }
    case 'E':
        // A weekday name must be present but is never stored; the date alone decides the weekday.
        return readName(text, kWeekdayNames, t.width).has_value();
    case 'a': {
        auto period = readName(text, kDayPeriods, -1);
        if (!period)
            return false;
        f.pm = *period == 1;
        return true;
    }
    default:
        return false;
    }
}

long long resolveTwoDigitYear(long long twoDigits)
{
    // Picks the century that puts the year within the 100 years ending 20 years after the clock's
    // current year. With the current year at 2050, "70" gives 2070, and "71" gives 2071 > 2070, so
    // 1971.
    const long long thisYear = dateComponents(nowTime()).year;
    long long year = thisYear / 100 * 100 + twoDigits;
    if (year > thisYear + 20)
        year -= 100;
    else if (year <= thisYear - 80)
        year += 100;
    return year;
}

} // namespace

std::string formatDate(double time, std::string_view pattern, const TimeZone& zone)
{
    const DateComponents c = dateComponents(time, zone);
    std::string out;
    for (const auto& token : tokenizeDatePattern(pattern)) {
        if (token.isField())
            formatField(out, token, c);
        else
            out += token.literal;
    }
    return out;
}

std::optional<double> parseDate(std::string_view text, std::string_view pattern, const TimeZone& zone)
{
    const auto tokens = tokenizeDatePattern(pattern);
    ParsedFields f;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        if (!t.isField()) {
            // Literal text must match byte for byte, case included.
            if (text.substr(0, t.literal.size()) != t.literal)
                return std::nullopt;
            text.remove_prefix(t.literal.size());
            continue;
        }
        // Within a run of digit fields ("yyyyMMdd") each field takes exactly its width.
        const bool abutsNumeric = t.isNumeric()
            && ((i + 1 < tokens.size() && tokens[i + 1].isNumeric()) || (i > 0 && tokens[i - 1].isNumeric()));
        if (!parseField(text, t, abutsNumeric, f))
            return std::nullopt;
    }
    // Any text left over after the last token makes the parse fail.
    if (!text.empty())
        return std::nullopt;

    DateComponents c;
    if (f.year)
        c.year = static_cast<int>(f.twoDigitYear ? resolveTwoDigitYear(*f.year) : *f.year);
    c.month = f.month;
    c.day = f.day;
    if (f.hour24)
        c.hour = *f.hour24;
    else if (f.hour12)
        c.hour = *f.hour12 % 12 + (f.pm.value_or(false) ? 12 : 0);
    else if (f.pm.value_or(false))
        c.hour = 12;
    c.minute = f.minute;
    c.second = f.second;
    // Fields the pattern lacks keep their defaults of 1 January at midnight.
    return dateFromComponents(c, zone);
}

} // namespace foundation

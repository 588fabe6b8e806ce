/*
 * Date arithmetic and formatting over NSDate seconds, all through the platform's calendar
 * components in the default time zone. Day and month moves rebuild components instead of adding
 * fixed seconds. The week and month bounds are built from those moves: beginningOfWeek and
 * endOfWeek use dateAfterDay, and endOfMonth uses dateafterMonth. The text helpers pass patterns
 * to the platform formatter. The days-ago text and the list display text choose their wording by
 * the date's distance from now.
 */
#include "Class/Core/Helpers/NSDate+Helpers.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Dates.h"

#include <cmath>
#include <cstdio>

int getWeekdayFromDate(NSDate date)
{
    // Shifts the 1-based calendar weekday to 0-based, so Sunday 1 becomes 0.
    return weekday(date) - 1;
}

int weekday(NSDate date)
{
    return foundation::dateComponents(date).weekday;
}

int getYear(NSDate date) { return foundation::dateComponents(date).year; }
int getMonth(NSDate date) { return foundation::dateComponents(date).month; }
int getDay(NSDate date) { return foundation::dateComponents(date).day; }
int getHour(NSDate date) { return foundation::dateComponents(date).hour; }
int getMinute(NSDate date) { return foundation::dateComponents(date).minute; }

std::string getFormatYearMonthDay(NSDate date)
{
    const auto c = foundation::dateComponents(date);
    char text[32];
    // Zero-padded month and day keep the width fixed: 2015, 7, 7 gives "20150707".
    std::snprintf(text, sizeof text, "%d%02d%02d", c.year, c.month, c.day);
    return text;
}

NSDate dateAfterDay(NSDate date, int days)
{
    // Move by calendar days, so a change of daylight saving time keeps the clock time.
    auto c = foundation::dateComponents(date);
    // Lands at noon of the target day, so whole 86400 s steps cannot cross into the wrong day when
    // a day lasts 23 or 25 hours.
    const auto target = foundation::dateComponents(foundation::startOfDay(date) + days * 86400.0 + 43200.0);
    c.year = target.year;
    c.month = target.month;
    c.day = target.day;
    const double fraction = date - std::floor(date);
    // Components hold whole seconds, so the fraction is added back. If the components form no
    // date, the fallback is a plain shift by days × 86400.
    return foundation::dateFromComponents(c).value_or(std::floor(date) + days * 86400.0) + fraction;
}

NSDate beginningOfDay(NSDate date)
{
    return foundation::startOfDay(date);
}

std::optional<NSDate> dateFromString(std::string_view text, std::string_view format)
{
    return foundation::parseDate(text, format);
}

std::string stringFromDate(NSDate date, std::string_view format)
{
    return foundation::formatDate(date, format);
}

int getWeekOfYear(NSDate date)
{
    const int year = getYear(date);
    int weeks = 0;
    // Steps back one week at a time from the last second of the date's week and counts the steps
    // that stay in the year. A week that began in the previous year still counts as 1.
    for (NSDate step = endOfWeek(date); getYear(step) == year; step = dateAfterDay(step, -7))
        ++weeks;
    return weeks;
}

NSDate dateafterMonth(NSDate date, int months)
{
    auto c = foundation::dateComponents(date);
    // Months are counted as one index so that overflow carries into the year. For 2015-11 plus 3,
    // the index is 24180 + 10 + 3 = 24193, which gives year 2016, month 2.
    const int monthIndex = c.year * 12 + (c.month - 1) + months;
    c.year = monthIndex / 12;
    c.month = monthIndex % 12 + 1;
    const double fraction = date - std::floor(date);
    // Tries days 31, 30 and 29 in turn, keeping the first that forms a date; day 28 is tried
    // below. So 31 January plus one month gives the last day of February.
    for (; c.day > 28; --c.day) {
        if (const auto moved = foundation::dateFromComponents(c))
            return *moved + fraction;
    }
    return foundation::dateFromComponents(c).value_or(date) + fraction;
}

int daysAgo(NSDate date)
{
    // Truncated toward zero, so 47 hours ago counts as 1 day.
    return static_cast<int>((foundation::nowTime() - date) / 86400.0);
}

int daysAgoAgainstMidnight(NSDate date)
{
    // Counts from the start of the date's day. At 01:00 today, 23:00 yesterday gives 1, where
    // daysAgo gives 0.
    return static_cast<int>((foundation::nowTime() - beginningOfDay(date)) / 86400.0);
}

namespace {
std::string daysAgoText(int days)
{
    if (days == 0)
        return "Today";
    if (days == 1)
        return "Yesterday";
    char text[32];
    std::snprintf(text, sizeof text, "%d days ago", days);
    return text;
}
} // namespace

std::string stringDaysAgo(NSDate date)
{
    return stringDaysAgoAgainstMidnight(date, false);
}

std::string stringDaysAgoAgainstMidnight(NSDate date, bool flag)
{
    return daysAgoText(flag ? daysAgoAgainstMidnight(date) : daysAgo(date));
}

std::string stringWithFormat(NSDate date, std::string_view format)
{
    return stringFromDate(date, format);
}

std::string string(NSDate date)
{
    return stringFromDate(date, kTimestampFormatString);
}

std::string stringForDisplayFromDate(NSDate date, bool prefixed)
{
    const NSDate midnight = beginningOfDay(foundation::nowTime());
    // Any time from today's midnight on, including later today, shows only the clock time.
    if (date >= midnight)
        return stringFromDate(date, prefixed ? "'at' h:mm a" : "h:mm a");
    const std::string on = prefixed ? "'on' " : "";
    // Seven days including today: an older date would repeat today's weekday name.
    if (date >= dateAfterDay(midnight, -6))
        return stringFromDate(date, on + "EEEE");
    // The year is compared with today's year, not with the date's week.
    if (getYear(date) == getYear(midnight))
        return stringFromDate(date, on + "MMM d");
    return stringFromDate(date, on + "MMM d, yyyy");
}

std::string stringWithDateStyle(NSDate date, DateStyle dateStyle, DateStyle timeStyle)
{
    static constexpr const char* kDatePatterns[] = { "", "M/d/yy", "MMM d, yyyy", "MMMM d, yyyy", "EEEE, MMMM d, yyyy" };
    // The long styles would add the zone's name, which the formatter does not write.
    static constexpr const char* kTimePatterns[] = { "", "h:mm a", "h:mm:ss a", "h:mm:ss a", "h:mm:ss a" };
    // The enum value indexes the patterns, and None maps to the empty pattern. A Short date with
    // no time is then "M/d/yy" alone, with no comma.
    const std::string datePart = kDatePatterns[static_cast<int>(dateStyle)];
    const std::string timePart = kTimePatterns[static_cast<int>(timeStyle)];
    if (datePart.empty() || timePart.empty())
        return stringFromDate(date, datePart + timePart);
    return stringFromDate(date, datePart + ", " + timePart);
}

NSDate beginningOfWeek(NSDate date)
{
    // Moves back weekday − 1 days from the day's midnight: Wednesday (4) goes back 3 days to
    // Sunday.
    return dateAfterDay(beginningOfDay(date), 1 - weekday(date));
}

NSDate endOfWeek(NSDate date)
{
    // One second before the following Sunday's midnight.
    return dateAfterDay(beginningOfWeek(date), 7) - 1.0;
}

NSDate beginningOfMonth(NSDate date)
{
    auto c = foundation::dateComponents(date);
    c.day = 1;
    c.hour = c.minute = c.second = 0;
    // The time is zeroed as well. If the components form no date, falls back to the start of the
    // given day.
    return foundation::dateFromComponents(c).value_or(beginningOfDay(date));
}

NSDate endOfMonth(NSDate date)
{
    // One second before the first of the next month.
    return dateafterMonth(beginningOfMonth(date), 1) - 1.0;
}

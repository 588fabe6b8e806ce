/*
 * Thin helpers over the platform calendar: component getters, a compact year-month-day text,
 * calendar-day arithmetic, and parsing and formatting that default to the timestamp format.
 */
#include "Class/Core/NSDate+Helpers.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Dates.h"

#include <cmath>
#include <cstdio>

int getWeekdayFromDate(NSDate date)
{
    // Shifts the calendar weekday from 1 to 7 down to 0 to 6, so Sunday's 1 becomes 0.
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
    // For 2015, 7 and 7 the text is "20150707"; 32 bytes are enough for any int year.
    std::snprintf(text, sizeof text, "%d%02d%02d", c.year, c.month, c.day);
    return text;
}

NSDate dateAfterDay(NSDate date, int days)
{
    // Move by calendar days, so a change of daylight saving time keeps the clock time.
    auto c = foundation::dateComponents(date);
    // Lands at noon of the target day, so a 23- or 25-hour day cannot push the result into the
    // neighbouring date. Only the year, month and day are taken from it, and the original clock
    // time is kept.
    const auto target = foundation::dateComponents(foundation::startOfDay(date) + days * 86400.0 + 43200.0);
    c.year = target.year;
    c.month = target.month;
    c.day = target.day;
    // The fractional second is split off and added back after the date is rebuilt from components.
    const double fraction = date - std::floor(date);
    // If the components give no date, it falls back to plain 86400-second steps, for example plus
    // 172800 seconds for two days.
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

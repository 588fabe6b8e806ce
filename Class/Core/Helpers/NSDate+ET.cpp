/*
 * Compares a date with now through calendar components in the default time zone. Yesterday is
 * found by subtracting serial day numbers. deltaWithNow splits the elapsed whole seconds into
 * hours, minutes and seconds.
 */
#include "Class/Core/Helpers/NSDate+ET.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/CivilTime.h"
#include "Platform/Foundation/Dates.h"

#include <cmath>

namespace {

// A serial day count: subtracting two counts gives whole days, even across month and year ends.
long long dayNumberOf(NSDate date)
{
    const auto c = foundation::dateComponents(date);
    return foundation::civil::daysFromCivil(c.year, c.month, c.day);
}

} // namespace

bool isToday(NSDate date)
{
    const auto d = foundation::dateComponents(date);
    const auto now = foundation::dateComponents(foundation::nowTime());
    return d.year == now.year && d.month == now.month && d.day == now.day;
}

bool isYesterday(NSDate date)
{
    // Day numbers make 1 March minus 28 February (non-leap year) equal 1, where comparing day
    // fields could not.
    return dayNumberOf(dateWithYMD(foundation::nowTime())) - dayNumberOf(dateWithYMD(date)) == 1;
}

NSDate dateWithYMD(NSDate date)
{
    const auto text = foundation::formatDate(date, "yyyy-MM-dd");
    // Formats and re-parses to drop the time; if the parse fails, falls back to the platform's
    // start of day.
    return foundation::parseDate(text, "yyyy-MM-dd").value_or(foundation::startOfDay(date));
}

bool isThisYear(NSDate date)
{
    return foundation::dateComponents(date).year == foundation::dateComponents(foundation::nowTime()).year;
}

DateDelta deltaWithNow(NSDate date)
{
    // Truncated toward zero: 3725 s splits into 1 h 2 min 5 s. For a future date, C++ division and
    // % keep the sign, so every part is zero or negative.
    const auto seconds = static_cast<long long>(std::trunc(foundation::nowTime() - date));
    DateDelta delta;
    delta.hour = static_cast<int>(seconds / 3600);
    delta.minute = static_cast<int>(seconds % 3600 / 60);
    delta.second = static_cast<int>(seconds % 60);
    return delta;
}

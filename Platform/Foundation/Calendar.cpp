/*
 * Converts between times and calendar fields. Adding the zone's offset gives local seconds, which
 * split into whole days and seconds of the day through the day-number arithmetic of CivilTime. The
 * reverse path builds local seconds and hands them back to the zone.
 */
#include "Platform/Foundation/Calendar.h"

#include "Platform/Foundation/CivilTime.h"
#include "Platform/Foundation/RunLoop.h"

#include <cmath>

namespace foundation {

namespace {

long long localSecondsOf(double time, const TimeZone& zone)
{
    constexpr double kLimit = 1e13;
    // NaN and infinities become 0, and the clamp to ±1e13 seconds keeps the floor within long
    // long.
    if (!std::isfinite(time))
        time = 0;
    time = std::fmin(std::fmax(time, -kLimit), kLimit);
    return static_cast<long long>(std::floor(time)) + zone.offsetAt(time);
}

} // namespace

DateComponents dateComponents(double time, const TimeZone& zone)
{
    const long long local = localSecondsOf(time, zone);
    // Floor division, so local second -1 is day -1 at second 86399, which is 23:59:59 on the day
    // before day 0.
    const int64_t days = civil::floorDiv(local, 86400);
    const long long secondsOfDay = local - days * 86400;
    DateComponents c;
    int64_t year = 0;
    civil::civilFromDays(days, year, c.month, c.day);
    c.year = static_cast<int>(year);
    c.hour = static_cast<int>(secondsOfDay / 3600);
    c.minute = static_cast<int>(secondsOfDay / 60 % 60);
    c.second = static_cast<int>(secondsOfDay % 60);
    c.weekday = civil::weekdayFromDays(days) + 1;
    return c;
}

std::optional<double> dateFromComponents(const DateComponents& f, const TimeZone& zone)
{
    // The day is checked against its own month, so 29 February passes only in leap years.
    if (f.year < -100000 || f.year > 100000 || f.month < 1 || f.month > 12 || f.day < 1
        || f.day > civil::daysInMonth(f.year, f.month) || f.hour < 0 || f.hour > 23 || f.minute < 0
        || f.minute > 59 || f.second < 0 || f.second > 59)
        return std::nullopt;
    const long long local = civil::daysFromCivil(f.year, f.month, f.day) * 86400LL + f.hour * 3600LL
        + f.minute * 60LL + f.second;
    return zone.timeFromLocal(local);
}

double startOfDay(double time, const TimeZone& zone)
{
    const long long local = localSecondsOf(time, zone);
    return zone.timeFromLocal(civil::floorDiv(local, 86400) * 86400);
}

double nowTime() { return RunLoop::main().now(); }

} // namespace foundation

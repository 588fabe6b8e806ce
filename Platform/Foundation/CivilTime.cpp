/*
 * Converts between Gregorian dates and day numbers, with floor division so that days and years
 * before day 0 still map correctly.
 */
#include "Platform/Foundation/CivilTime.h"

namespace foundation::civil {

int64_t floorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    // C++ division truncates toward zero, so when it leaves a remainder and the signs differ, one
    // less gives the floor: floorDiv(-1, 86400) is -1.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Howard Hinnant's days_from_civil / civil_from_days.
int64_t daysFromCivil(int64_t year, int month, int day)
{
    // January and February count as the end of the previous year, so any leap day falls last. For
    // 1970-01-01 this gives era 4, year of era 369 and day of year 306, and the total comes to 0.
    year -= month <= 2;
    const int64_t era = floorDiv(year, 400);
    const int64_t yoe = year - era * 400;
    const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(int64_t days, int64_t& year, int& month, int& day)
{
    days += 719468;
    const int64_t era = floorDiv(days, 146097);
    const int64_t doe = days - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2);
}

bool isLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int64_t year, int month)
{
    static constexpr int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

int weekdayFromDays(int64_t days)
{
    const int64_t w = (days + 4) % 7; // 1970-01-01 was a Thursday
    // A negative remainder is lifted by 7: day -5 gives -1, so 6, which is Saturday.
    return static_cast<int>(w < 0 ? w + 7 : w);
}

} // namespace foundation::civil

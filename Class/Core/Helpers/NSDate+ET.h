#pragma once
// Date tests behind the relative date text, in the default time zone and
// against the run loop's clock.

#include "Class/Core/Helpers/NSDate.h"

// Year, month and day equal those of now.
bool isToday(NSDate date);
// Exactly one calendar day lies between the date's day and today.
bool isYesterday(NSDate date);
// The date reduced to the midnight at its start.
NSDate dateWithYMD(NSDate date);
bool isThisYear(NSDate date);

// The distance from the date to now, split into hours, minutes and seconds
// (negative parts for a date in the future).
struct DateDelta {
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
};
DateDelta deltaWithNow(NSDate date);

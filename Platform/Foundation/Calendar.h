#pragma once
// Gregorian calendar fields of a time (seconds since 1970) in a time zone.

#include "Platform/Foundation/TimeZone.h"

#include <optional>

namespace foundation {

struct DateComponents {
    int year { 1970 };
    int month { 1 };   // 1...12
    int day { 1 };     // 1...31
    int hour { 0 };
    int minute { 0 };
    int second { 0 };
    int weekday { 5 }; // 1 Sunday ... 7 Saturday
};

DateComponents dateComponents(double time, const TimeZone& zone = TimeZone::defaultZone());

// The time of the given wall-clock fields in the zone; nullopt when a field
// is out of range (month 13, 31 April, hour 24, ...). The weekday is ignored.
std::optional<double> dateFromComponents(const DateComponents& fields, const TimeZone& zone = TimeZone::defaultZone());

// The first second of the time's day in the zone.
double startOfDay(double time, const TimeZone& zone = TimeZone::defaultZone());

// The main run loop's clock: the time the app sees as now.
double nowTime();

} // namespace foundation

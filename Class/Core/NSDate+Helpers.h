#pragma once
// Date helpers in the default time zone. The timetable header uses
// getWeekdayFromDate; the rest are the category's small conveniences.

#include "Class/Core/NSDate.h"

#include <optional>
#include <string>
#include <string_view>

// 0 Sunday, 1 Monday ... 6 Saturday.
int getWeekdayFromDate(NSDate date);
// The calendar weekday: 1 Sunday ... 7 Saturday.
int weekday(NSDate date);

int getYear(NSDate date);
int getMonth(NSDate date);
int getDay(NSDate date);
int getHour(NSDate date);
int getMinute(NSDate date);

// "%d%02d%02d" of year, month and day: "20150707".
std::string getFormatYearMonthDay(NSDate date);
// The same wall-clock time the given number of days later (earlier when negative).
NSDate dateAfterDay(NSDate date, int days);
NSDate beginningOfDay(NSDate date);

constexpr const char* kDateFormatString = "yyyy-MM-dd";
constexpr const char* kTimeFormatString = "HH:mm:ss";
constexpr const char* kTimestampFormatString = "yyyy-MM-dd HH:mm:ss";

std::optional<NSDate> dateFromString(std::string_view text, std::string_view format = kTimestampFormatString);
std::string stringFromDate(NSDate date, std::string_view format = kTimestampFormatString);

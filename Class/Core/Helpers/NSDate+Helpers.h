#pragma once
// Date helpers in the default time zone. The timetable header uses
// getWeekdayFromDate; the rest are the category's small conveniences.

#include "Class/Core/Helpers/NSDate.h"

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
constexpr const char* kDbFormatString = "yyyy-MM-dd HH:mm:ss";

// The number of 7-day steps back from the end of the date's week that stay in the date's year.
int getWeekOfYear(NSDate date);
// The same day of the month the given number of months later, the day kept within the month.
NSDate dateafterMonth(NSDate date, int months);

// Whole days from the date to now.
int daysAgo(NSDate date);
// Seconds from the midnight that starts the date's day to now, in whole days.
int daysAgoAgainstMidnight(NSDate date);
// "Today", "Yesterday" or "%d days ago", counted by daysAgo.
std::string stringDaysAgo(NSDate date);
// The same, counted by daysAgoAgainstMidnight when asked.
std::string stringDaysAgoAgainstMidnight(NSDate date, bool flag);

std::string stringWithFormat(NSDate date, std::string_view format);
// The date in the timestamp pattern.
std::string string(NSDate date);

// A short text for a list: the time for today, the weekday within the last
// week, the month and day this year, the full date before; "at" and "on"
// read as a sentence when prefixed.
std::string stringForDisplayFromDate(NSDate date, bool prefixed = false);

enum class DateStyle { None, Short, Medium, Long, Full };
std::string stringWithDateStyle(NSDate date, DateStyle dateStyle, DateStyle timeStyle);

// Weeks start on Sunday; an end is the last second of its week or month.
NSDate beginningOfWeek(NSDate date);
NSDate endOfWeek(NSDate date);
NSDate beginningOfMonth(NSDate date);
NSDate endOfMonth(NSDate date);

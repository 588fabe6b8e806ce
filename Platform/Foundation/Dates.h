#pragma once
// Dates as text, by ICU-style pattern (the letters of the platform's date
// formatter): y yy yyyy, Y (week-based year), M MM MMM MMMM, d dd, H HH,
// h hh, m mm, s ss, a, E EEE EEEE. Text in single quotes is literal ('' is a
// quote), as is any character that is not a letter ("-", ":", "年", blanks).
// Other letters stand for themselves. Names (months, weekdays, AM/PM) are
// the English ones of the POSIX locale.
//
// Times are seconds since 1970 (the run loop clock's now()).

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/TimeZone.h"

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

std::string formatDate(double time, std::string_view pattern, const TimeZone& zone = TimeZone::defaultZone());

// Strict: the whole text must match the pattern and every field must be in
// range (month 13, 30 February, minute 60 fail). Fields the pattern lacks take
// the values of 1970-01-01 00:00:00. Two-digit years ("yy") fall within 80
// years before and 20 after now. A week-based year ("Y") is read as the year.
// A weekday name must be a weekday but does not change the date.
std::optional<double> parseDate(std::string_view text, std::string_view pattern,
                                const TimeZone& zone = TimeZone::defaultZone());

} // namespace foundation

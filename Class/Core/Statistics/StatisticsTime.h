#pragma once
// Time texts of the usage statistics: local time as "yyyy-MM-dd:HH-mm-ss"
// (calendar year) in the default time zone, taken from the run loop's clock,
// and durations as "%f" seconds.

#include <string>

// The time text of a moment (seconds since 1970).
std::string statisticsTimeText(double time);
// The time text of the run loop clock's now.
std::string statisticsTimeNow();
// Seconds from start to end; 0 when either text does not read as a time.
double statisticsTimeDiff(const std::string& start, const std::string& end);
// Seconds with six decimals, as "%f" writes them.
std::string statisticsSecondsText(double seconds);
// The run loop clock's now as a file name part: "yyyyMMdd-HHmmss".
std::string statisticsFileStamp();

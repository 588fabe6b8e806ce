/*
 * Writes and reads the statistics time texts through one pattern, so statisticsTimeDiff can parse
 * what statisticsTimeText writes; it also renders durations and file-name stamps.
 */
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/RunLoop.h"

#include <cstdio>

namespace {
constexpr const char* kTimePattern = "yyyy-MM-dd:HH-mm-ss";
}

std::string statisticsTimeText(double time)
{
    return foundation::formatDate(time, kTimePattern);
}

std::string statisticsTimeNow()
{
    return statisticsTimeText(foundation::RunLoop::main().now());
}

double statisticsTimeDiff(const std::string& start, const std::string& end)
{
    const auto from = foundation::parseDate(start, kTimePattern);
    const auto to = foundation::parseDate(end, kTimePattern);
    if (!from || !to)
        return 0.0;
    // Example: "2020-01-01:10-00-00" to "2020-01-01:10-01-30" gives 90.0. An end before its start
    // gives a negative result, returned as is.
    return *to - *from;
}

std::string statisticsSecondsText(double seconds)
{
    char text[64];
    // Always six decimals, so 90 becomes "90.000000".
    std::snprintf(text, sizeof text, "%f", seconds);
    return text;
}

std::string statisticsFileStamp()
{
    return foundation::formatDate(foundation::RunLoop::main().now(), "yyyyMMdd-HHmmss");
}

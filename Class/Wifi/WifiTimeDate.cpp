/*
 * Formats the calendar components of a time into digit-only strings with snprintf; the Now
 * variants read the main run loop's clock and delegate to the formatters.
 */
#include "Class/Wifi/WifiTimeDate.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/RunLoop.h"

#include <cstdio>

std::string wifiTimeQueryDate(double time)
{
    const auto c = foundation::dateComponents(time);
    // 48 bytes hold the text of any four-digit year with room to spare, and snprintf truncates
    // rather than overruns if the year is wider.
    char text[48];
    std::snprintf(text, sizeof text, "%d%02d%02d%02d%02d%02d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return text;
}

std::string wifiTimePopupDate(double time)
{
    const auto c = foundation::dateComponents(time);
    char text[48];
    // Each part is printed bare, so month 12, day 3 and hour 0 give 1230 in the middle of the
    // text.
    std::snprintf(text, sizeof text, "%d%d%d%d%d%d", c.year, c.month, c.day, c.hour, c.minute, c.second);
    return text;
}

std::string wifiTimeQueryDateNow()
{
    return wifiTimeQueryDate(foundation::RunLoop::main().now());
}

std::string wifiTimePopupDateNow()
{
    return wifiTimePopupDate(foundation::RunLoop::main().now());
}

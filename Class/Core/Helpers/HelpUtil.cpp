/*
 * Passes digests and clock reads through to the platform, and turns a server timestamp into
 * relative Chinese date text. The form is chosen in order: another year, then today, then
 * yesterday, then earlier this year. Within today, the form depends on the elapsed hours and
 * minutes from deltaWithNow.
 */
#include "Class/Core/Helpers/HelpUtil.h"

#include "Class/Core/Helpers/NSDate+ET.h"

#include "Platform/Foundation/Calendar.h"
#include "Platform/Foundation/Dates.h"
#include "Platform/Security/Digest.h"

#include <cstdio>

std::string HelpUtil::md5String(std::string_view text)
{
    return security::md5Hex(text);
}

std::string HelpUtil::sha1(std::string_view text)
{
    return security::sha1Hex(text);
}

std::string HelpUtil::generateTimestemp()
{
    char text[32];
    // %.0f prints the rounded millisecond count with no fraction or exponent; 13 digits fit easily
    // in 32 bytes.
    std::snprintf(text, sizeof text, "%.0f", generateCurrentTimestemp() * 1000.0);
    return text;
}

double HelpUtil::generateCurrentTimestemp()
{
    return foundation::nowTime();
}

std::optional<std::string> HelpUtil::dateFormatWithString(std::string_view text)
{
    const auto parsed = foundation::parseDate(text, "yyyy-MM-dd HH:mm:ss");
    // Text that does not match the full timestamp pattern, such as a date without its time, gives
    // nullopt.
    if (!parsed)
        return std::nullopt;
    const NSDate date = *parsed;
    // The year test comes first: 31 December seen on 1 January is a date, not "昨天".
    if (!isThisYear(date))
        return foundation::formatDate(date, "yyyy-MM-dd");
    if (isToday(date)) {
        const auto delta = deltaWithNow(date);
        char out[32];
        // Hours are tested before minutes, so 2 h 5 min reads "2小时前". A gap under one minute, or a
        // time later today (negative parts), reads "刚刚".
        if (delta.hour >= 1) {
            std::snprintf(out, sizeof out, "%d小时前", delta.hour);
            return out;
        }
        if (delta.minute >= 1) {
            std::snprintf(out, sizeof out, "%d分钟前", delta.minute);
            return out;
        }
        return "刚刚";
    }
    // Only reached for dates earlier this year that are not today.
    if (isYesterday(date))
        return foundation::formatDate(date, "昨天 HH:mm");
    return foundation::formatDate(date, "MM月dd日");
}

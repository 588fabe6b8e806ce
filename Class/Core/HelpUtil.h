#pragma once
// Class helpers that every subsystem uses: the request digest and timestamp,
// and the relative date text. (The picture and label helpers join with the UI.)

#include <optional>
#include <string>
#include <string_view>

class HelpUtil {
public:
    // Lower-case hex MD5 of the UTF-8 bytes: always 32 digits.
    static std::string md5String(std::string_view text);
    // Lower-case hex SHA-1 of the UTF-8 bytes: 40 digits.
    static std::string sha1(std::string_view text);
    // Milliseconds since 1970 as whole decimal text (13 digits today), from the run loop's clock.
    static std::string generateTimestemp();
    // Seconds since 1970, with fraction.
    static double generateCurrentTimestemp();
    // "刚刚", "5分钟前", "3小时前", "昨天 08:05", "03月02日" or "2014-12-31" for a
    // server time "yyyy-MM-dd HH:mm:ss"; nullopt when the text does not parse.
    static std::optional<std::string> dateFormatWithString(std::string_view text);
};

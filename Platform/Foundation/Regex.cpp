/*
 * Whole-text ECMAScript matching over std::regex, compiled anew on each call, with any exception
 * turned into false.
 */
#include "Platform/Foundation/Regex.h"

#include <regex>

namespace foundation {

bool regexFullMatch(std::string_view pattern, std::string_view text)
{
    try {
        const std::regex re(pattern.begin(), pattern.end(), std::regex::ECMAScript);
        return std::regex_match(text.begin(), text.end(), re);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace foundation

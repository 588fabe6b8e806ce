/*
 * Reads the SCREEN setting in the form WIDTHxHEIGHT@SCALE, for example "390x844@3" → 390, 844, 3.
 * Any malformed part yields a default ScreenSetting.
 */
#include "Platform/Media/ScreenScale.h"

#include "Platform/Foundation/Settings.h"

#include <charconv>
#include <string_view>

namespace media {

namespace {

bool readNumber(std::string_view text, double low, double high, double& out)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // The whole text must parse (so "3px" fails) and lie within low to high inclusive.
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

} // namespace

ScreenSetting parseScreenSetting(const std::string& text)
{
    constexpr double kLargestSide = 4096;
    const auto x = text.find('x');
    const auto at = text.find('@');
    // Uses the first 'x' and the first '@'; an '@' before the 'x' is rejected.
    if (x == std::string::npos || at == std::string::npos || at < x)
        return {};
    const std::string_view view(text);
    ScreenSetting read;
    // Each side must be 1 to 4096 and the scale 1 to 4.
    if (!readNumber(view.substr(0, x), 1, kLargestSide, read.width)
        || !readNumber(view.substr(x + 1, at - x - 1), 1, kLargestSide, read.height)
        || !readNumber(view.substr(at + 1), 1, 4, read.scale))
        return {};
    return read;
}

ScreenSetting screenSetting()
{
    return parseScreenSetting(foundation::Settings::get("SCREEN"));
}

double screenScale()
{
    // An invalid or missing setting gives the default ScreenSetting's scale.
    return screenSetting().scale;
}

} // namespace media

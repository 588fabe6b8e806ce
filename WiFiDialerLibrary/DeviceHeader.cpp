/*
 * Assembles the 32-character device header from the system version, the app version and the model,
 * forcing each into a field of fixed width.
 */
#include "WiFiDialerLibrary/DeviceHeader.h"

#include "WiFiDialerLibrary/DialerEnvironment.h"

#include <algorithm>
#include <string_view>

namespace dialer {
namespace {

std::string withoutDots(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
    return text;
}

// The lead and text are cut or filled to exactly width characters; lead "I", text "1431", width 8
// and fill '_' give "I1431___".
std::string fitted(std::string_view lead, std::string_view text, std::size_t width, char fill)
{
    std::string out(lead);
    out.append(text);
    out.resize(width, fill);
    return out;
}

} // namespace

std::string deviceHeader(const std::string& systemVersion, const std::string& appVersion,
                         const std::optional<std::string>& model)
{
    // Widths 8 + 4 + 10 + 10 make the 32 characters; a version with more digits than its field
    // holds is cut at the end.
    return fitted("I", withoutDots(systemVersion), 8, '_')
        + fitted("Z", withoutDots(appVersion), 4, '0')
        + fitted("", model.value_or("UNKOWN"), 10, '0')
        + std::string(10, '0');
}

std::string deviceHeader()
{
    auto& env = DialerEnvironment::current();
    return deviceHeader(env.systemVersion(), env.appVersion(), env.model());
}

} // namespace dialer

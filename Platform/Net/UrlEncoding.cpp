/*
 * Percent-encodes bytes and builds urlencoded name=value strings, which appendQuery splices into a
 * url ahead of its fragment.
 */
#include "Platform/Net/UrlEncoding.h"

namespace net {
namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
        || c == '-' || c == '.' || c == '_' || c == '~';
}

} // namespace

std::string percentEncode(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three output bytes per input byte is the most an encoding can need.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High nibble first, then low: a space, 0x20, becomes %20.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

std::string formEncode(const Fields& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += percentEncode(name);
        out += '=';
        out += percentEncode(value);
    }
    return out;
}

std::string appendQuery(const std::string& url, const Fields& query)
{
    if (query.empty())
        return url;
    auto fragmentAt = url.find('#');
    std::string base = url.substr(0, fragmentAt);
    std::string fragment = fragmentAt == std::string::npos ? "" : url.substr(fragmentAt);
    char joiner = '?';
    // A url that already has a query gets '&', unless it ends in '?' or '&', where no joiner is
    // added: a?x=1 becomes a?x=1&y=2.
    if (base.find('?') != std::string::npos)
        joiner = (base.back() == '?' || base.back() == '&') ? '\0' : '&';
    if (joiner)
        base += joiner;
    return base + formEncode(query) + fragment;
}

} // namespace net

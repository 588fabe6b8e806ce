#include "RefServer/FormDecoding.h"

#include "Platform/Foundation/Hex.h"

namespace refserver {

std::string percentDecode(std::string_view text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size()) {
            const int hi = foundation::hexDigitValue(text[i + 1]);
            const int lo = foundation::hexDigitValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

Fields decodeUrlencoded(std::string_view text)
{
    Fields fields;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos)
            end = text.size();
        const auto part = text.substr(start, end - start);
        if (!part.empty()) {
            const auto eq = part.find('=');
            if (eq == std::string_view::npos)
                fields.emplace_back(percentDecode(part, true), std::string());
            else
                fields.emplace_back(percentDecode(part.substr(0, eq), true), percentDecode(part.substr(eq + 1), true));
        }
        start = end + 1;
    }
    return fields;
}

Fields queryOfTarget(std::string_view target)
{
    const auto q = target.find('?');
    if (q == std::string_view::npos)
        return {};
    auto query = target.substr(q + 1);
    const auto hash = query.find('#');
    if (hash != std::string_view::npos)
        query = query.substr(0, hash);
    return decodeUrlencoded(query);
}

} // namespace refserver

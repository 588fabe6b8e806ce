/*
 * Turns urlencoded text into ordered name/value pairs and checks that text is well-formed UTF-8
 * without NUL. queryOfTarget cuts the query out of a request target, decodeUrlencoded splits it on
 * "&" and the first "=", and percentDecode decodes each name and value. holdsOnlyText runs
 * isFieldText over every pair of a recorded request's form fields and query. None of these throw:
 * bad escapes stay as written, and bad text only makes a check return false.
 */
#include "RefServer/FormDecoding.h"

#include "Platform/Foundation/Hex.h"

namespace refserver {

std::string percentDecode(std::string_view text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs two characters after the "%": a "%4" or "%" at the end, or "%zz", is
        // kept as written.
        if (c == '%' && i + 2 < text.size()) {
            const int hi = foundation::hexDigitValue(text[i + 1]);
            const int lo = foundation::hexDigitValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                // For example "%E4" gives 14 * 16 + 4 = 228; the decoded bytes are not checked for
                // UTF-8 here.
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        // With plusIsSpace, "+" becomes a space, while "%2B" still decodes to a literal "+".
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

Fields decodeUrlencoded(std::string_view text)
{
    Fields fields;
    size_t start = 0;
    // Using <= lets the part after the last "&" be read; the loop ends once end reaches the size,
    // since start then passes it.
    while (start <= text.size()) {
        size_t end = text.find('&', start);
        if (end == std::string_view::npos)
            end = text.size();
        const auto part = text.substr(start, end - start);
        // Empty parts are skipped, so "a=1&&b" gives two fields and a trailing "&" adds none.
        if (!part.empty()) {
            // Only the first "=" splits: "a=b=c" gives the name "a" and the value "b=c".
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

// By the table of well-formed byte sequences of the Unicode standard: the
// lead byte gives the length and the range of the second byte; every later
// byte is 80..BF.
bool isUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf) {
            length = 2;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            length = 3;
            if (lead == 0xe0)
                low = 0xa0; // shorter forms are overlong
            else if (lead == 0xed)
                high = 0x9f; // ED A0..BF are the surrogates
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            length = 4;
            if (lead == 0xf0)
                low = 0x90;
            else if (lead == 0xf4)
                high = 0x8f; // past U+10FFFF
        } else {
            return false; // a continuation byte, C0, C1 or F5..FF
        }
        // i is below the size here, so the subtraction cannot wrap; a lone E4 at the end of the
        // text returns false.
        if (text.size() - i < length)
            return false;
        // Safe to read: length is at least 2 and the check above made sure that many bytes remain.
        const auto second = static_cast<unsigned char>(text[i + 1]);
        if (second < low || second > high)
            return false;
        for (size_t k = 2; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < 0x80 || next > 0xbf)
                return false;
        }
        i += length;
    }
    return true;
}

bool isFieldText(std::string_view text)
{
    return text.find('\0') == std::string_view::npos && isUtf8(text);
}

bool holdsOnlyText(const RecordedRequest& request)
{
    // The form fields and the query are checked alike; one bad name or value fails the whole
    // request.
    for (const auto* fields : { &request.fields, &request.query })
        for (const auto& [name, value] : *fields)
            if (!isFieldText(name) || !isFieldText(value))
                return false;
    return true;
}

Fields queryOfTarget(std::string_view target)
{
    const auto q = target.find('?');
    if (q == std::string_view::npos)
        return {};
    // Only a "#" after the "?" is cut off; a target with no "?" has no fields, even if it has a
    // fragment.
    auto query = target.substr(q + 1);
    const auto hash = query.find('#');
    if (hash != std::string_view::npos)
        query = query.substr(0, hash);
    return decodeUrlencoded(query);
}

} // namespace refserver

/*
 * Parses colour text of the form "RRGGBB" or "#RRGGBB". The bytes are decoded from UTF-8 to UTF-16
 * and trimmed of blanks and line breaks. The text is then upper-cased and a leading '#' dropped,
 * and exactly six units remain, read as three hex pairs. Text that fails any step gives white.
 */
#include "Class/Core/Helpers/ColorHelper.h"

#include <array>
#include <optional>
#include <string>

namespace {

// The text as UTF-16 code units (lengths count the way the platform counts
// them); nullopt for bytes that are not UTF-8.
std::optional<std::u16string> utf16Of(std::string_view text)
{
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte sets the sequence length. A stray continuation byte (0x80–0xBF) or a byte
        // from 0xF8 up gives 0 and rejects the text, as does a sequence cut short by the end.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > text.size())
            return std::nullopt;
        // The mask keeps the lead byte's payload bits: for length 2, 0xFF >> 3 = 0x1F.
        char32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        if (code > 0x10FFFF)
            return std::nullopt;
        // Code points above the basic plane become a surrogate pair: U+1F600 − 0x10000 = 0xF600,
        // high 0xD800 + 0x3D = 0xD83D, low 0xDC00 + 0x200 = 0xDE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += length;
    }
    return out;
}

bool isBlankOrLineBreak(char16_t c)
{
    return c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1; // the text was upper-cased before
}

// The leading hex digits of a pair; 0 when it starts with none.
int readPair(char16_t first, char16_t second)
{
    const int high = hexDigit(first);
    if (high < 0)
        return 0;
    const int low = hexDigit(second);
    // A non-hex second unit leaves the first digit alone: "AG" reads 10, "G1" reads 0. So "GGGGGG"
    // parses as black, not white.
    return low < 0 ? high : high * 16 + low;
}

// Red, green and blue from 0 to 255, or nullopt when the text is not a colour.
std::optional<std::array<int, 3>> channelsOf(std::string_view text)
{
    auto units = utf16Of(text);
    if (!units)
        return std::nullopt;
    auto& s = *units;
    size_t begin = 0;
    size_t end = s.size();
    while (begin < end && isBlankOrLineBreak(s[begin]))
        ++begin;
    while (end > begin && isBlankOrLineBreak(s[end - 1]))
        --end;
    s = s.substr(begin, end - begin);
    for (auto& c : s) {
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    }
    // This length check runs before the '#' is dropped, so "#12345" passes here and is refused
    // below at five units.
    if (s.size() < 6)
        return std::nullopt;
    if (s[0] == u'#')
        s.erase(0, 1);
    if (s.size() != 6)
        return std::nullopt;
    return std::array<int, 3> { readPair(s[0], s[1]), readPair(s[2], s[3]), readPair(s[4], s[5]) };
}

ui::Color colorOf(const std::array<int, 3>& c, double alpha)
{
    return ui::Color::rgb255(c[0], c[1], c[2], alpha);
}

} // namespace

std::vector<ui::Color> ColorHelper::colorsWithARGBString(std::string_view text)
{
    const auto channels = channelsOf(text);
    // Failure gives one colour, not two, so callers must handle a one-element result.
    if (!channels)
        return { ui::Color::white() };
    // The second colour lowers each channel above 40 by 30: (200, 35, 41) becomes (170, 35, 11).
    auto darker = *channels;
    for (auto& c : darker) {
        if (c > 40)
            c -= 30;
    }
    return { colorOf(*channels, 1.0), colorOf(darker, 1.0) };
}

ui::Color ColorHelper::colorWithARGBString(std::string_view text, double alpha)
{
    const auto channels = channelsOf(text);
    if (!channels)
        return ui::Color::white();
    return colorOf(*channels, alpha);
}

ui::Color ColorHelper::colorWithARGBString(std::string_view text)
{
    // Fully opaque.
    return colorWithARGBString(text, 1.0);
}

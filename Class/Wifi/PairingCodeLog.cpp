/*
 * Turns a pairing code into a log string that shows at most its first four characters and its full
 * character count. It walks the text one UTF-8 character at a time, using characterLength.
 */
#include "Class/Wifi/PairingCodeLog.h"

#include <string_view>

namespace {

constexpr size_t kShownCharacters = 4;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at the start of text, or 0
// when its first byte starts none (stray, overlong, surrogate, past U+10FFFF, cut short).
size_t characterLength(std::string_view text)
{
    // Callers pass a non-empty view: text[0] is read before any size check.
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!isContinuation(byte))
            return 0;
        codePoint = (codePoint << 6) | (byte & 0x3F);
    }
    // Rejects overlong forms (C0 80, for example, decodes to 0, which is below 0x80), as well as
    // surrogates and values past U+10FFFF.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

std::string pairingCodeForLog(const std::optional<std::string>& code)
{
    if (!code)
        return "(null)";
    std::string_view rest = *code;
    std::string shown;
    size_t characters = 0;
    while (!rest.empty()) {
        const size_t length = characterLength(rest);
        if (characters < kShownCharacters)
            shown += length ? rest.substr(0, length) : kReplacement;
        // A malformed byte is skipped on its own, so the next byte gets its own chance to start a
        // character; the skipped byte still counts as one character.
        rest.remove_prefix(length ? length : 1);
        ++characters;
    }
    // For example, a six-letter ASCII code gives its first four letters, then "…", then " (6
    // characters)".
    return shown + "… (" + std::to_string(characters) + " characters)";
}

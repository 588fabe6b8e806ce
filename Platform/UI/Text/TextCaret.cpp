#include "Platform/UI/Text/TextCaret.h"

#include <pango/pango.h>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

size_t codePointLength(unsigned char lead)
{
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

bool isContinuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The cursor positions of the paragraph around the offset, in order, as
// offsets into the text, its ends included. A line break ends whatever
// character stands before it, so the paragraph's are the whole text's: the
// text from after the last line break before the character that ends at the
// offset (a CR LF pair stays together) to after the first one from the offset
// on. Finding them costs the paragraph's length, never the text's.
std::vector<size_t> cursorPositionsAround(const std::string& text, size_t offset)
{
    const size_t at = std::min(offset, text.size());
    size_t from = at < 2 ? std::string::npos : text.rfind('\n', at - 2);
    from = from == std::string::npos ? 0 : from + 1;
    size_t to = text.find('\n', at);
    to = to == std::string::npos ? text.size() : to + 1;

    std::vector<size_t> positions;
    const char* start = text.data() + from;
    const auto length = static_cast<int>(to - from);
    if (!g_utf8_validate(start, length, nullptr)) {
        // Bytes that are not UTF-8 give Pango nothing to read: each character read as one.
        for (size_t i = from; i < to; ++i)
            if (!isContinuation(text[i]))
                positions.push_back(i);
        positions.push_back(to);
        return positions;
    }
    const auto characters = static_cast<int>(g_utf8_strlen(start, length));
    std::vector<PangoLogAttr> attributes(static_cast<size_t>(characters) + 1);
    pango_get_log_attrs(start, length, -1, pango_language_get_default(), attributes.data(),
                        static_cast<int>(attributes.size()));
    size_t byte = from;
    for (int i = 0; i <= characters; ++i) {
        if (attributes[static_cast<size_t>(i)].is_cursor_position || i == 0 || i == characters)
            positions.push_back(byte);
        if (i < characters)
            byte += codePointLength(static_cast<unsigned char>(text[byte]));
    }
    return positions;
}

} // namespace

size_t utf16Offset(const std::string& text, size_t byteOffset)
{
    const size_t end = std::min(byteOffset, text.size());
    size_t units = 0;
    for (size_t i = 0; i < end;) {
        const size_t length = codePointLength(static_cast<unsigned char>(text[i]));
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

size_t utf16Length(const std::string& text)
{
    return utf16Offset(text, text.size());
}

size_t byteOffsetOfUtf16(const std::string& text, size_t units)
{
    size_t counted = 0;
    size_t i = 0;
    while (i < text.size() && counted < units) {
        const size_t length = codePointLength(static_cast<unsigned char>(text[i]));
        counted += length == 4 ? 2 : 1;
        i += length;
    }
    return std::min(i, text.size());
}

size_t previousCursorPosition(const std::string& text, size_t offset)
{
    if (offset == 0 || text.empty())
        return 0;
    const auto positions = cursorPositionsAround(text, offset);
    const auto after = std::ranges::lower_bound(positions, std::min(offset, text.size()));
    return after == positions.begin() ? 0 : *std::prev(after);
}

size_t nextCursorPosition(const std::string& text, size_t offset)
{
    if (offset >= text.size())
        return text.size();
    const auto positions = cursorPositionsAround(text, offset);
    const auto after = std::ranges::upper_bound(positions, offset);
    return after == positions.end() ? text.size() : *after;
}

size_t cursorPositionAtOrBefore(const std::string& text, size_t offset)
{
    if (offset >= text.size())
        return text.size();
    const auto positions = cursorPositionsAround(text, offset);
    const auto after = std::ranges::upper_bound(positions, offset);
    return after == positions.begin() ? 0 : *std::prev(after);
}

size_t movedCaret(const std::string& text, size_t caret, CaretMove move)
{
    switch (move) {
    case CaretMove::Left:
        return previousCursorPosition(text, caret);
    case CaretMove::Right:
        return nextCursorPosition(text, caret);
    case CaretMove::Home:
        return 0;
    case CaretMove::End:
        return text.size();
    }
    return caret;
}

} // namespace ui

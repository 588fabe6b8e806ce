#include "Platform/UI/Text/TextCaret.h"

#include <algorithm>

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

size_t lastCodePointBytes(const std::string& text)
{
    return text.size() - previousCharacter(text, text.size());
}

size_t previousCharacter(const std::string& text, size_t caret)
{
    size_t start = std::min(caret, text.size());
    if (start == 0)
        return 0;
    --start;
    while (start > 0 && isContinuation(text[start]))
        --start;
    return start;
}

size_t nextCharacter(const std::string& text, size_t caret)
{
    if (caret >= text.size())
        return text.size();
    size_t end = caret + 1;
    while (end < text.size() && isContinuation(text[end]))
        ++end;
    return end;
}

size_t movedCaret(const std::string& text, size_t caret, CaretMove move)
{
    switch (move) {
    case CaretMove::Left:
        return previousCharacter(text, caret);
    case CaretMove::Right:
        return nextCharacter(text, caret);
    case CaretMove::Home:
        return 0;
    case CaretMove::End:
        return text.size();
    }
    return caret;
}

} // namespace ui

#pragma once
// A caret in UTF-8 text: a byte offset at a cursor position, a boundary of
// what a person sees as one character. It steps over such a character
// whole: a Chinese character, a letter with its accents, a flag, an emoji
// with its skin tone or a family of them joined into one. Pango finds the
// cursor positions, as it finds where lines break. A delegate sees the caret
// in UTF-16 code units, as the platform counts.

#include "Platform/UI/Views/View.h"

#include <cstddef>
#include <string>

namespace ui {

// The length of UTF-8 text in UTF-16 code units.
size_t utf16Length(const std::string& text);
// The UTF-16 code units before a byte offset of UTF-8 text.
size_t utf16Offset(const std::string& text, size_t byteOffset);
// The byte offset of the character boundary that many UTF-16 code units in
// (the text's end past it).
size_t byteOffsetOfUtf16(const std::string& text, size_t units);

// The last cursor position before the offset (0 at the start).
size_t previousCursorPosition(const std::string& text, size_t offset);
// The first cursor position after the offset (the text's size at its end).
size_t nextCursorPosition(const std::string& text, size_t offset);
// The offset when it is a cursor position, else the last one before it.
size_t cursorPositionAtOrBefore(const std::string& text, size_t offset);
// Where an editing key puts the caret.
size_t movedCaret(const std::string& text, size_t caret, CaretMove move);

} // namespace ui

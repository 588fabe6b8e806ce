#pragma once
// A caret in UTF-8 text: a byte offset at a character boundary. It steps
// over whole characters (a Chinese character is one step, never a byte of
// one), and a delegate sees it in UTF-16 code units, as the platform counts.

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
// The byte length of the last code point of UTF-8 text (0 for empty text).
size_t lastCodePointBytes(const std::string& text);

// The start of the character before the caret (0 at the start).
size_t previousCharacter(const std::string& text, size_t caret);
// The end of the character after the caret (the text's size at its end).
size_t nextCharacter(const std::string& text, size_t caret);
// Where an editing key puts the caret.
size_t movedCaret(const std::string& text, size_t caret, CaretMove move);

} // namespace ui

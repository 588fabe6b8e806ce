#pragma once
// Whether bytes are well-formed UTF-8, as the Unicode standard defines it:
// each character in its shortest form, no UTF-16 surrogate (U+D800 to
// U+DFFF), nothing past U+10FFFF, no stray or missing continuation byte.
// Looser checks let through overlong forms (C0 80 for NUL), which other
// readers take for other text than the check saw.

#include <string_view>

namespace foundation {

bool isUtf8(std::string_view text);

} // namespace foundation

#pragma once
// Styled text from HTML that others wrote, in a safe subset: bold, italic,
// underline, strikethrough and a colour; line breaks for br, p, div and li;
// entities decoded. Every other tag gives its text only, and script, style,
// head, title, iframe, object, embed, svg and noscript are dropped with their
// content. Nothing is ever loaded (pictures, style sheets), no link is
// followed, and no size or font comes from the markup. Malformed input
// never throws.

#include "Platform/UI/Text/AttributedString.h"

#include <string_view>

namespace ui {

AttributedString htmlToAttributedString(std::string_view html, const Font& baseFont);

} // namespace ui

#pragma once
// Text measurement and the Pango set-up that painting shares with it, so a
// label measured in the headless tree is the label the window paints.
// Units are points: one Pango device unit is one point, whatever the screen
// scale the painter draws at.

#include "Platform/UI/AttributedString.h"
#include "Platform/UI/Drawing.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Geometry.h"

#include <string>

typedef struct _PangoLayout PangoLayout;

namespace ui {

// The system font; it covers Chinese.
inline constexpr const char* kSystemFontFamily = "WenQuanYi Micro Hei";

// The size text takes when laid out within maxSize (a width or height of 0
// or less means unlimited): at most numberOfLines lines (0: no limit) and
// only whole lines that fit the height. Empty text measures 0 × 0.
Size measureText(const std::string& text, const Font& font, Size maxSize, int numberOfLines = 0,
                 LineBreakMode lineBreakMode = LineBreakMode::WordWrap);

// The same for styled text: its runs over its base font.
Size measureAttributedText(const AttributedString& text, Size maxSize, int numberOfLines = 0,
                           LineBreakMode lineBreakMode = LineBreakMode::WordWrap);

// The height of one line of the font.
double lineHeight(const Font& font);

// Sets a layout up to paint the text item: font, wrapping, truncation,
// alignment and line limit, in points. The painter then draws the layout
// with its top-left corner at textOrigin().
void configureLayout(PangoLayout* layout, const DrawText& text);
Point textOrigin(PangoLayout* layout, const DrawText& text);

} // namespace ui

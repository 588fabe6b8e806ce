#pragma once
// Text measurement and the Pango set-up that painting shares with it, so a
// label measured in the headless tree is the label the window paints.
// Units are points: one Pango device unit is one point, whatever the screen
// scale the painter draws at.
//
// A text is laid out once for the way it is shown (its width, lines and
// line-break mode) and kept in a small cache of recent layouts that
// measuring and painting share, so a cell that measures its text and then
// paints it lays it out once. Laying out costs time linear in the text's
// length, and a text longer than a screen can usefully show is shown cut.

#include "Platform/UI/Text/AttributedString.h"
#include "Platform/UI/Views/Drawing.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Views/Geometry.h"

#include <cstddef>
#include <memory>
#include <string>

typedef struct _PangoLayout PangoLayout;

namespace ui {

// The system font; it covers Chinese.
inline constexpr const char* kSystemFontFamily = "WenQuanYi Micro Hei";

// Past this many characters a text is measured and painted as its first
// kMaxShownCharacters followed by "…"; the text itself stays whole.
inline constexpr std::size_t kMaxShownCharacters = 20000;
// True when the text is longer than that, so it shows cut.
bool isCutForShowing(const std::string& text);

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

// The text item laid out as it is painted: font, wrapping, truncation and
// line limit, in points, aligned left (the painter places each line by the
// item's alignment). Shared with measuring; never changed by its user.
std::shared_ptr<PangoLayout> layoutForDrawing(const DrawText& text);
// Whether an ellipsis in the layout stands for text it leaves out.
bool isEllipsized(PangoLayout* layout);
// Where the layout's top-left corner goes: the rect's left edge, moved down
// to centre the text when the item says so.
Point textOrigin(PangoLayout* layout, const DrawText& text);

// Where the painter starts a line of the item: the rect's left edge moved by
// the item's alignment, for a line of this logical x and width (in points).
double lineLeft(const DrawText& text, double logicalX, double logicalWidth);

// The caret before the byte at index of the item's text (a character
// boundary; past the end: the end; of a text shown cut, past the cut: after
// the "…"), as the item is painted: its x, and the top and height of its
// line. Its width is 0.
Rect caretRect(const DrawText& text, std::size_t index);
// The cursor position of the item's text nearest to a point of its painting:
// the line at the point's height (the first above, the last below), then the
// position nearest to the point's x on it. An offset into the text itself:
// a point on the "…" of a text shown cut is where the cut falls.
std::size_t textIndexAt(const DrawText& text, Point point);

// How many times a text was laid out in this thread so far (cache misses);
// tests and benchmarks read it to see that a text is laid out once.
std::size_t textLayoutCount();

} // namespace ui

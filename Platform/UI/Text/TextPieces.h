#pragma once
// Where a long text is cut into Pango items. Pango breaks a paragraph into
// lines item by item, and each line it breaks costs time in the length of the
// item it breaks, so one unbroken item of n characters takes time in n
// squared. A long text is therefore laid out as pieces, each its own item.
//
// Items are shaped apart, so a cut between two characters that the font
// kerns (or joins) would move every glyph after it on its line, and with it
// where lines break. A piece therefore ends only where its last character
// and the next one shape the same apart as together; where no such place is
// near, it ends where it must, so time stays linear whatever the text.
//
// Where a line ends inside an item, Pango shapes the item's part on that
// line again for each place near the line's end where it might break. Where
// lines hold as many characters as fit (a stretch of letters, digits and
// signs with no place to break between words, or of ideographs and digits),
// a piece is as wide as a line, so pieces and lines mostly end together and
// Pango shapes a line's text about twice. Elsewhere, as where lines break
// between words, lines and pieces seldom end together and shorter pieces
// only cost more items.

#include <cstddef>
#include <string>
#include <vector>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace ui {

// A piece is at most about this many bytes; a text of at most this many is
// one piece.
inline constexpr std::size_t kTextPieceBytes = 256;

// The byte offsets where the text's pieces end, the last being its end; one
// piece for a text of at most kTextPieceBytes. lineWidth is the width lines
// wrap at, in Pango units (0 or less: lines do not wrap).
std::vector<std::size_t> textPieceEnds(const std::string& text, PangoContext* context,
                                       const PangoFontDescription* description, int lineWidth);

} // namespace ui

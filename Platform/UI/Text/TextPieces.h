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

#include <cstddef>
#include <string>
#include <vector>

typedef struct _PangoContext PangoContext;
typedef struct _PangoFontDescription PangoFontDescription;

namespace ui {

// A piece is about this many bytes; a text of at most this many is one piece.
inline constexpr std::size_t kTextPieceBytes = 256;

// The byte offsets where the text's pieces end, the last being its end; one
// piece for a text of at most kTextPieceBytes.
std::vector<std::size_t> textPieceEnds(const std::string& text, PangoContext* context,
                                       const PangoFontDescription* description);

} // namespace ui

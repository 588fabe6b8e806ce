#pragma once
// Text with Pango. Glyph positions are laid out unhinted, in points, so what
// is measured headless and what is painted at any scale agree; the layouts
// are the ones measuring made (ui::layoutForDrawing).

#include "Platform/UI/Views/Drawing.h"

typedef struct _cairo cairo_t;

namespace render {

class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // Paints the text in the current user space (points).
    void draw(cairo_t* cr, const ui::DrawText& text);

    // Characters of the text that the chosen font has no glyph for.
    int unknownGlyphCount(const ui::DrawText& text);

    // How the text lies in its rect as draw() paints it, in the rect's user space.
    struct Fit {
        // Lines were left out, with no ellipsis to say so.
        bool linesLeftOut { false };
        // An ellipsis stands for what did not fit.
        bool ellipsized { false };
        int lines { 0 };
        // The laid-out lines (logical extents) and the glyphs' ink.
        ui::Rect logical;
        ui::Rect ink;
    };
    Fit fit(const ui::DrawText& text);

};

} // namespace render

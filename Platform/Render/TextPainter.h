#pragma once
// Text with Pango. Glyph positions are laid out unhinted, in points, so what
// is measured headless and what is painted at any scale agree.

#include "Platform/UI/Drawing.h"

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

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

private:
    PangoLayout* layoutFor(const ui::DrawText& text);
    PangoContext* m_context;
};

} // namespace render

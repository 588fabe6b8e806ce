#include "Platform/Render/TextPainter.h"

#include "Platform/UI/TextLayout.h"

#include <pango/pangocairo.h>

namespace render {

// ui::configureLayout sets the context's font options (unhinted metrics) on each layout.
TextPainter::TextPainter()
    : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default()))
{
}

TextPainter::~TextPainter()
{
    g_object_unref(m_context);
}

PangoLayout* TextPainter::layoutFor(const ui::DrawText& text)
{
    PangoLayout* layout = pango_layout_new(m_context);
    // The same set-up as measuring, so painted text has the measured size.
    ui::configureLayout(layout, text);
    return layout;
}

void TextPainter::draw(cairo_t* cr, const ui::DrawText& text)
{
    if (text.text.empty() || text.color.a <= 0)
        return;
    PangoLayout* layout = layoutFor(text);
    const ui::Point origin = ui::textOrigin(layout, text);
    cairo_save(cr);
    if (text.lineBreakMode == ui::LineBreakMode::Clip && text.rect.width() > 0 && text.rect.height() > 0) {
        cairo_rectangle(cr, text.rect.x(), text.rect.y(), text.rect.width(), text.rect.height());
        cairo_clip(cr);
    }
    cairo_set_source_rgba(cr, text.color.r, text.color.g, text.color.b, text.color.a);
    cairo_move_to(cr, origin.x, origin.y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

int TextPainter::unknownGlyphCount(const ui::DrawText& text)
{
    PangoLayout* layout = layoutFor(text);
    const int count = pango_layout_get_unknown_glyphs_count(layout);
    g_object_unref(layout);
    return count;
}

TextPainter::Fit TextPainter::fit(const ui::DrawText& text)
{
    Fit fit;
    if (text.text.empty())
        return fit;
    PangoLayout* layout = layoutFor(text);
    const ui::Point origin = ui::textOrigin(layout, text);
    // The layout keeps only the lines that are shown; what follows them is
    // left out unless it is nothing but blanks.
    const std::string shown = pango_layout_get_text(layout);
    if (shown.size() < text.text.size())
        fit.linesLeftOut = text.text.find_first_not_of(" \t\r\n", shown.size()) != std::string::npos;
    fit.ellipsized = pango_layout_is_ellipsized(layout);
    fit.lines = pango_layout_get_line_count(layout);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const auto toRect = [&origin](const PangoRectangle& r) {
        return ui::Rect { origin.x + static_cast<double>(r.x) / PANGO_SCALE, origin.y + static_cast<double>(r.y) / PANGO_SCALE,
                          static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE };
    };
    fit.ink = toRect(ink);
    fit.logical = toRect(logical);
    g_object_unref(layout);
    return fit;
}

} // namespace render

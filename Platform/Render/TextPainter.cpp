#include "Platform/Render/TextPainter.h"

#include <pango/pangocairo.h>

namespace render {

namespace {

// Lays the text out as a label would: font, width, alignment, line count and truncation.
void configureLayout(PangoLayout* layout, const ui::DrawText& text)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, text.font.family.empty() ? kSystemFontFamily : text.font.family.c_str());
    pango_font_description_set_absolute_size(description, text.font.pointSize * PANGO_SCALE);
    pango_font_description_set_weight(description, text.font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);

    pango_layout_set_text(layout, text.text.c_str(), static_cast<int>(text.text.size()));
    pango_layout_set_width(layout, text.rect.width() > 0 ? static_cast<int>(text.rect.width() * PANGO_SCALE) : -1);

    switch (text.alignment) {
    case ui::TextAlignment::Left: pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT); break;
    case ui::TextAlignment::Center: pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER); break;
    case ui::TextAlignment::Right: pango_layout_set_alignment(layout, PANGO_ALIGN_RIGHT); break;
    }

    pango_layout_set_wrap(layout, text.lineBreakMode == ui::LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    PangoEllipsizeMode ellipsize = PANGO_ELLIPSIZE_NONE;
    switch (text.lineBreakMode) {
    case ui::LineBreakMode::TruncateHead: ellipsize = PANGO_ELLIPSIZE_START; break;
    case ui::LineBreakMode::TruncateMiddle: ellipsize = PANGO_ELLIPSIZE_MIDDLE; break;
    case ui::LineBreakMode::TruncateTail: ellipsize = PANGO_ELLIPSIZE_END; break;
    default: break;
    }
    if (text.numberOfLines > 0 && text.rect.width() > 0) {
        // A line limit needs an ellipsis mode for Pango to honour it; clipping modes cut at the rect.
        pango_layout_set_ellipsize(layout, ellipsize == PANGO_ELLIPSIZE_NONE ? PANGO_ELLIPSIZE_END : ellipsize);
        pango_layout_set_height(layout, -text.numberOfLines);
    } else {
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
        pango_layout_set_height(layout, -1);
    }
}

} // namespace

TextPainter::TextPainter()
    : m_context(pango_font_map_create_context(pango_cairo_font_map_get_default()))
{
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(m_context, options);
    cairo_font_options_destroy(options);
}

TextPainter::~TextPainter()
{
    g_object_unref(m_context);
}

PangoLayout* TextPainter::layoutFor(const ui::DrawText& text)
{
    PangoLayout* layout = pango_layout_new(m_context);
    configureLayout(layout, text);
    return layout;
}

void TextPainter::draw(cairo_t* cr, const ui::DrawText& text)
{
    if (text.text.empty() || text.color.a <= 0)
        return;
    PangoLayout* layout = layoutFor(text);
    int width = 0, height = 0;
    pango_layout_get_size(layout, &width, &height);
    const double textHeight = static_cast<double>(height) / PANGO_SCALE;
    double y = text.rect.y();
    if (text.centerVertically)
        y += (text.rect.height() - textHeight) / 2;

    cairo_save(cr);
    if (text.lineBreakMode == ui::LineBreakMode::Clip || text.lineBreakMode == ui::LineBreakMode::WordWrap
        || text.lineBreakMode == ui::LineBreakMode::CharWrap) {
        if (text.rect.width() > 0 && text.rect.height() > 0) {
            cairo_rectangle(cr, text.rect.x(), text.rect.y(), text.rect.width(), text.rect.height());
            cairo_clip(cr);
        }
    }
    cairo_set_source_rgba(cr, text.color.r, text.color.g, text.color.b, text.color.a);
    cairo_move_to(cr, text.rect.x(), y);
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

} // namespace render

// Fontconfig, Pango and GLib keep their font caches and type registry for the
// life of the process, and SDL's session bus link stays until exit; the leak
// checker of sanitizer builds should not report them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\nleak:libcairo\n"
           "leak:libdbus-1.so\nleak:libX11.so\nleak:libSDL2\n";
}

#include "Platform/Render/TextPainter.h"

#include "Platform/UI/Text/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <optional>
#include <string>

namespace render {

TextPainter::TextPainter() = default;
TextPainter::~TextPainter() = default;

namespace {

// Where a line of these logical extents starts: placed in the item's width by its alignment.
double lineX(const ui::DrawText& text, const PangoRectangle& logical)
{
    return ui::lineLeft(text, static_cast<double>(logical.x) / PANGO_SCALE, static_cast<double>(logical.width) / PANGO_SCALE);
}

} // namespace

void TextPainter::draw(cairo_t* cr, const ui::DrawText& text)
{
    // Text draws nothing outside its rect: an empty rect shows none of it.
    if (text.text.empty() || text.color.a <= 0 || text.rect.width() <= 0 || text.rect.height() <= 0)
        return;
    const auto layout = ui::layoutForDrawing(text);
    const ui::Point origin = ui::textOrigin(layout.get(), text);
    cairo_save(cr);
    cairo_rectangle(cr, text.rect.x(), text.rect.y(), text.rect.width(), text.rect.height());
    cairo_clip(cr);
    double clipTop = 0;
    double clipBottom = 0;
    double ignored = 0;
    cairo_clip_extents(cr, &ignored, &clipTop, &ignored, &clipBottom);
    cairo_set_source_rgba(cr, text.color.r, text.color.g, text.color.b, text.color.a);
    // Only the lines inside the clip are drawn, so a long text in a tall
    // cell costs the lines on screen.
    PangoLayoutIter* line = pango_layout_get_iter(layout.get());
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(line, nullptr, &logical);
        const double top = origin.y + static_cast<double>(logical.y) / PANGO_SCALE;
        if (top > clipBottom)
            break;
        if (top + static_cast<double>(logical.height) / PANGO_SCALE < clipTop)
            continue;
        cairo_move_to(cr, lineX(text, logical), origin.y + static_cast<double>(pango_layout_iter_get_baseline(line)) / PANGO_SCALE);
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(line));
    } while (pango_layout_iter_next_line(line));
    pango_layout_iter_free(line);
    cairo_restore(cr);
}

int TextPainter::unknownGlyphCount(const ui::DrawText& text)
{
    if (text.text.empty())
        return 0;
    return pango_layout_get_unknown_glyphs_count(ui::layoutForDrawing(text).get());
}

TextPainter::Fit TextPainter::fit(const ui::DrawText& text)
{
    Fit fit;
    if (text.text.empty() || text.rect.width() <= 0 || text.rect.height() <= 0)
        return fit;
    const auto layout = ui::layoutForDrawing(text);
    const ui::Point origin = ui::textOrigin(layout.get(), text);
    // The layout keeps only the lines that are shown; what follows them is
    // left out unless it is nothing but blanks or an ellipsis ends them. A
    // text past the characters a screen shows ends in an ellipsis that says so.
    const std::string shown = pango_layout_get_text(layout.get());
    const bool capped = ui::isCutForShowing(text.text);
    fit.ellipsized = capped || ui::isEllipsized(layout.get());
    if (capped)
        fit.linesLeftOut = shown.size() < 3 || shown.compare(shown.size() - 3, 3, "\u2026") != 0;
    else if (!fit.ellipsized && shown.size() < text.text.size())
        fit.linesLeftOut = text.text.find_first_not_of(" \t\r\n", shown.size()) != std::string::npos;
    fit.lines = pango_layout_get_line_count(layout.get());
    // The lines' extents as draw() places them.
    std::optional<ui::Rect> ink;
    std::optional<ui::Rect> logical;
    const auto unite = [](std::optional<ui::Rect>& into, const ui::Rect& r) {
        if (!into) {
            into = r;
            return;
        }
        const double x = std::min(into->x(), r.x()), y = std::min(into->y(), r.y());
        into = ui::Rect { x, y, std::max(into->maxX(), r.maxX()) - x, std::max(into->maxY(), r.maxY()) - y };
    };
    PangoLayoutIter* line = pango_layout_get_iter(layout.get());
    do {
        PangoRectangle lineInk, lineLogical;
        pango_layout_iter_get_line_extents(line, &lineInk, &lineLogical);
        const double x = lineX(text, lineLogical) - static_cast<double>(lineLogical.x) / PANGO_SCALE;
        const auto toRect = [&](const PangoRectangle& r) {
            return ui::Rect { x + static_cast<double>(r.x) / PANGO_SCALE, origin.y + static_cast<double>(r.y) / PANGO_SCALE,
                              static_cast<double>(r.width) / PANGO_SCALE, static_cast<double>(r.height) / PANGO_SCALE };
        };
        unite(logical, toRect(lineLogical));
        if (lineInk.width > 0 && lineInk.height > 0)
            unite(ink, toRect(lineInk));
    } while (pango_layout_iter_next_line(line));
    pango_layout_iter_free(line);
    fit.logical = logical.value_or(ui::Rect {});
    fit.ink = ink.value_or(ui::Rect { fit.logical.x(), fit.logical.y(), 0, 0 });
    return fit;
}

} // namespace render

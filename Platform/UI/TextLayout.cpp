/*
 * Lays text out with Pango for measuring and for painting, and both go through the same layOut
 * step with the same context options. Measurement fills one cached layout per thread through
 * layOut and adds up the logical heights of the lines shown. Painting passes in its own layout:
 * configureLayout gives its context the measuring options, runs the same layOut and sets the
 * alignment. textOrigin then places the laid-out block within the item's rect.
 */
#include "Platform/UI/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ui {

namespace {

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};

// Both measuring and painting contexts get these options. A resolution of 72 makes a font size in
// points equal to the same number of device units, so the screen scale never enters the metrics.
void configureContext(PangoContext* context)
{
    pango_cairo_context_set_resolution(context, 72.0);
    cairo_font_options_t* options = cairo_font_options_create();
    // Unhinted metrics keep widths the same at every painting scale.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

// pango_layout_new takes its own reference to the context, so the layout's context stays alive
// when the local handle is released as the lambda returns. Every measurement on the thread reuses
// this layout, so layOut has to reset each setting it relies on.
PangoLayout* measuringLayout()
{
    // Main-thread work; each thread that measures keeps its own layout.
    thread_local std::unique_ptr<PangoLayout, GObjectUnref> layout = [] {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        std::unique_ptr<PangoContext, GObjectUnref> context(pango_font_map_create_context(map));
        configureContext(context.get());
        return std::unique_ptr<PangoLayout, GObjectUnref>(pango_layout_new(context.get()));
    }();
    return layout.get();
}

// An empty family falls back to the system font, and sizes under one point are raised to one, so a
// zero or negative pointSize still gives a font. The size is absolute, in Pango units.
void setFont(PangoLayout* layout, const Font& font)
{
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.family.empty() ? kSystemFontFamily : font.family.c_str());
    pango_font_description_set_absolute_size(description, std::max(1.0, font.pointSize) * PANGO_SCALE);
    pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
}

bool truncates(LineBreakMode mode)
{
    return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateMiddle
        || mode == LineBreakMode::TruncateTail;
}

PangoEllipsizeMode ellipsizeMode(LineBreakMode mode)
{
    switch (mode) {
    case LineBreakMode::TruncateHead:
        return PANGO_ELLIPSIZE_START;
    case LineBreakMode::TruncateMiddle:
        return PANGO_ELLIPSIZE_MIDDLE;
    case LineBreakMode::TruncateTail:
        return PANGO_ELLIPSIZE_END;
    default:
        return PANGO_ELLIPSIZE_NONE;
    }
}

// Converts points to Pango units, rounded to the nearest unit: 10.3 points gives lround(10.3 ×
// 1024) = 10547.
int toPango(double points)
{
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}

// The number of lines shown: limited by numberOfLines and by the whole lines
// that fit maxHeight (at least one).
int visibleLineCount(PangoLayout* layout, int numberOfLines, double maxHeight)
{
    const int total = pango_layout_get_line_count(layout);
    int limit = numberOfLines > 0 ? std::min(total, numberOfLines) : total;
    if (maxHeight > 0) {
        double used = 0;
        int fitting = 0;
        for (int i = 0; i < limit; ++i) {
            PangoRectangle logical;
            pango_layout_line_get_pixel_extents(pango_layout_get_line_readonly(layout, i), nullptr, &logical);
            if (fitting > 0 && used + logical.height > maxHeight + 0.01)
                break;
            used += logical.height;
            ++fitting;
        }
        limit = std::max(1, fitting);
    }
    return limit;
}

// The runs' styles as attributes over their byte ranges; their texts are never markup.
void setRuns(PangoLayout* layout, const std::vector<TextRun>& runs)
{
    if (runs.empty()) {
        pango_layout_set_attributes(layout, nullptr);
        return;
    }
    PangoAttrList* list = pango_attr_list_new();
    guint start = 0;
    // Runs sit end to end over the text, so each run's byte range starts where the previous one
    // ended. pango_attr_list_insert takes ownership of each attribute.
    const auto add = [&](PangoAttribute* attribute, guint end) {
        attribute->start_index = start;
        attribute->end_index = end;
        pango_attr_list_insert(list, attribute);
    };
    for (const auto& run : runs) {
        const guint end = start + static_cast<guint>(run.text.size());
        if (run.style.bold)
            add(pango_attr_weight_new(PANGO_WEIGHT_BOLD), end);
        if (run.style.italic)
            add(pango_attr_style_new(PANGO_STYLE_ITALIC), end);
        if (run.style.underline)
            add(pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), end);
        if (run.style.strikethrough)
            add(pango_attr_strikethrough_new(TRUE), end);
        if (run.style.color) {
            // Colour channels are clamped to 0..1 and scaled to 16 bits, so 0.5 becomes
            // lround(32767.5) = 32768.
            const auto channel = [](double value) { return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535)); };
            add(pango_attr_foreground_new(channel(run.style.color->r), channel(run.style.color->g), channel(run.style.color->b)), end);
        }
        start = end;
    }
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
}

// Lays the text out within width (0: unlimited) with the wrapping and
// truncation of the mode, then cuts it after the visible lines.
void layOut(PangoLayout* layout, const std::string& text, const Font& font, double width, double height,
            int numberOfLines, LineBreakMode mode, const std::vector<TextRun>& runs = {})
{
    setFont(layout, font);
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
    setRuns(layout, runs);
    // Ellipsizing and height are reset first because the reused layout may still carry the
    // previous call's settings.
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_NONE);
    pango_layout_set_height(layout, -1);
    // Every mode except CharWrap breaks at word boundaries, and falls back to characters only for
    // a word wider than the line.
    pango_layout_set_wrap(layout, mode == LineBreakMode::CharWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    const bool singleLine = numberOfLines == 1;
    if (width <= 0 || (singleLine && !truncates(mode))) {
        // A single line that clips does not wrap.
        pango_layout_set_width(layout, -1);
    } else {
        pango_layout_set_width(layout, toPango(width));
    }
    // Pango cuts truncating text itself. It reads a negative height as a number of lines per
    // paragraph and a positive one as a height in Pango units, so these lines are not trimmed
    // here.
    if (width > 0 && truncates(mode)) {
        pango_layout_set_ellipsize(layout, ellipsizeMode(mode));
        if (singleLine) {
            pango_layout_set_height(layout, -1);
        } else if (numberOfLines > 1) {
            pango_layout_set_height(layout, -numberOfLines);
        } else if (height > 0) {
            pango_layout_set_height(layout, toPango(height));
        }
        return;
    }
    // Without truncation, the text is shortened to end where the first hidden line starts. For
    // five lines with three shown, only the bytes before line index 3's start_index are kept, and
    // Pango lays out the shorter text again.
    const int shown = visibleLineCount(layout, numberOfLines, height);
    if (shown < pango_layout_get_line_count(layout)) {
        PangoLayoutLine* next = pango_layout_get_line_readonly(layout, shown);
        pango_layout_set_text(layout, text.c_str(), next->start_index);
    }
}

} // namespace

namespace {

Size measure(const std::string& text, const Font& font, Size maxSize, int numberOfLines, LineBreakMode mode,
             const std::vector<TextRun>& runs)
{
    if (text.empty())
        return {};
    PangoLayout* layout = measuringLayout();
    layOut(layout, text, font, maxSize.width, maxSize.height, numberOfLines, mode, runs);
    // The count is taken again here because a truncating layout returns from layOut with its lines
    // untrimmed.
    const int shown = visibleLineCount(layout, numberOfLines, maxSize.height);
    double height = 0;
    double width = 0;
    for (int i = 0; i < shown; ++i) {
        PangoRectangle logical;
        // Extents come in Pango units; heights are summed and widths maximised, then both are
        // rounded up to whole points. Two lines of 14.2 measure 28.4 and are reported as 29, and
        // the result never exceeds a positive maximum.
        pango_layout_line_get_extents(pango_layout_get_line_readonly(layout, i), nullptr, &logical);
        height += static_cast<double>(logical.height) / PANGO_SCALE;
        width = std::max(width, static_cast<double>(logical.width) / PANGO_SCALE);
    }
    width = std::ceil(width);
    height = std::ceil(height);
    if (maxSize.width > 0)
        width = std::min(width, maxSize.width);
    if (maxSize.height > 0)
        height = std::min(height, maxSize.height);
    return { width, height };
}

} // namespace

Size measureText(const std::string& text, const Font& font, Size maxSize, int numberOfLines, LineBreakMode mode)
{
    return measure(text, font, maxSize, numberOfLines, mode, {});
}

Size measureAttributedText(const AttributedString& text, Size maxSize, int numberOfLines, LineBreakMode mode)
{
    return measure(text.string(), text.baseFont, maxSize, numberOfLines, mode, text.runs());
}

double lineHeight(const Font& font)
{
    // Measures a single line of a short sample with no size limit. The sample must not be empty,
    // because empty text measures 0 × 0.
    return measureText("Ag", font, {}, 1, LineBreakMode::Clip).height;
}

void configureLayout(PangoLayout* layout, const DrawText& item)
{
    // The painter's layout gets the measuring options and is told its context changed. Cached
    // metrics are then dropped, so painted lines break where the measured ones did.
    configureContext(pango_layout_get_context(layout));
    pango_layout_context_changed(layout);
    layOut(layout, item.text, item.font, item.rect.width(), item.rect.height(), item.numberOfLines, item.lineBreakMode,
           item.runs);
    PangoAlignment alignment = PANGO_ALIGN_LEFT;
    if (item.alignment == TextAlignment::Center)
        alignment = PANGO_ALIGN_CENTER;
    else if (item.alignment == TextAlignment::Right)
        alignment = PANGO_ALIGN_RIGHT;
    pango_layout_set_alignment(layout, alignment);
}

Point textOrigin(PangoLayout* layout, const DrawText& item)
{
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    const double textWidth = static_cast<double>(logical.width) / PANGO_SCALE;
    const double textHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    double x = item.rect.x();
    // Pango aligns only within a set layout width, so this case is aligned by hand. For example, a
    // 60-point line centred in a 100-point rect starts 20 points in.
    if (pango_layout_get_width(layout) < 0) {
        // Without a layout width Pango does not align; place the line here.
        if (item.alignment == TextAlignment::Center)
            x += (item.rect.width() - textWidth) / 2;
        else if (item.alignment == TextAlignment::Right)
            x += item.rect.width() - textWidth;
    }
    double y = item.rect.y();
    // With centerVertically, a 20-point block in a 30-point rect moves down 5; otherwise the text
    // starts at the rect's top.
    if (item.centerVertically)
        y += (item.rect.height() - textHeight) / 2;
    return { x, y };
}

} // namespace ui

#include "Platform/UI/Text/TextLayout.h"

#include "Platform/UI/Text/TextCaret.h"
#include "Platform/UI/Text/TextPieces.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <list>
#include <optional>

namespace ui {

namespace {

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};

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

PangoContext* layoutContext()
{
    // Main-thread work; each thread that lays text out keeps its own context.
    thread_local std::unique_ptr<PangoContext, GObjectUnref> context = [] {
        std::unique_ptr<PangoContext, GObjectUnref> made(pango_font_map_create_context(pango_cairo_font_map_get_default()));
        configureContext(made.get());
        return made;
    }();
    return context.get();
}

struct FontDescriptionFree {
    void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
using FontDescription = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;

FontDescription descriptionOf(const Font& font)
{
    FontDescription description(pango_font_description_new());
    pango_font_description_set_family(description.get(), font.family.empty() ? kSystemFontFamily : font.family.c_str());
    pango_font_description_set_absolute_size(description.get(), std::max(1.0, font.pointSize) * PANGO_SCALE);
    pango_font_description_set_weight(description.get(), font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    return description;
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

int toPango(double points)
{
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}

// The text as it is shown: past kMaxShownCharacters, its first characters
// and "…" in the style of the last of them.
struct ShownText {
    std::string text;
    std::vector<TextRun> runs;
};

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

std::optional<std::size_t> cutOffset(const std::string& text)
{
    if (text.size() <= kMaxShownCharacters)
        return std::nullopt;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isContinuationByte(text[i]))
            continue;
        if (characters == kMaxShownCharacters)
            return i;
        ++characters;
    }
    return std::nullopt;
}

// The text's first cut bytes and "…" in the style of the last of them.
ShownText withEllipsisAt(const std::string& text, const std::vector<TextRun>& runs, std::size_t cut)
{
    static const std::string ellipsis = "\u2026";
    ShownText shown { text.substr(0, cut) + ellipsis, {} };
    std::size_t start = 0;
    for (const auto& run : runs) {
        if (start >= cut)
            break;
        shown.runs.push_back({ run.text.substr(0, cut - start), run.style });
        start += run.text.size();
    }
    if (!shown.runs.empty())
        shown.runs.back().text += ellipsis;
    return shown;
}

ShownText shownText(const std::string& text, const std::vector<TextRun>& runs)
{
    const auto cut = cutOffset(text);
    if (!cut)
        return { text, runs };
    return withEllipsisAt(text, runs, *cut);
}

// The runs' styles as attributes over their byte ranges; their texts are never markup.
void setAttributes(PangoLayout* layout, const std::string& text, const std::vector<TextRun>& runs,
                   const PangoFontDescription* description, int lineWidth)
{
    PangoAttrList* list = pango_attr_list_new();
    // A word broken across lines gets no hyphen, as on the phone.
    pango_attr_list_insert(list, pango_attr_insert_hyphens_new(FALSE));
    guint start = 0;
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
            const auto channel = [](double value) { return static_cast<guint16>(std::lround(std::clamp(value, 0.0, 1.0) * 65535)); };
            add(pango_attr_foreground_new(channel(run.style.color->r), channel(run.style.color->g), channel(run.style.color->b)), end);
        }
        start = end;
    }
    // Each piece of a long text its own item: a letter spacing of 0, which
    // changes nothing drawn, on every other piece.
    const std::vector<std::size_t> pieceEnds = textPieceEnds(text, layoutContext(), description, lineWidth);
    bool marked = pieceEnds.size() > 1;
    start = 0;
    for (const std::size_t end : pieceEnds) {
        if (marked)
            add(pango_attr_letter_spacing_new(0), static_cast<guint>(end));
        marked = !marked;
        start = static_cast<guint>(end);
    }
    pango_layout_set_attributes(layout, list);
    pango_attr_list_unref(list);
}

// Everything a Pango layout is made from; two equal keys give the same lines.
struct LayoutKey {
    std::string text; // the shown text; the layout holds its first `length` bytes
    std::vector<TextRun> runs;
    Font font;
    std::size_t length { 0 };
    int width { -1 };  // Pango units; -1: no wrapping
    int lines { 0 };   // with ellipsize: the lines shown in all, the last ended by the ellipsis
    bool charWrap { false };
    PangoEllipsizeMode ellipsize { PANGO_ELLIPSIZE_NONE };
    bool operator==(const LayoutKey&) const = default;
};

std::size_t hashOf(const LayoutKey& key)
{
    std::size_t hash = std::hash<std::string> {}(key.text);
    const auto mix = [&](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(key.length);
    mix(static_cast<std::size_t>(key.width));
    mix(static_cast<std::size_t>(key.lines));
    mix(static_cast<std::size_t>(key.ellipsize) * 2 + (key.charWrap ? 1 : 0));
    mix(std::hash<double> {}(key.font.pointSize));
    return hash;
}

using SharedLayout = std::shared_ptr<PangoLayout>;

struct CachedLayout {
    LayoutKey key;
    std::size_t hash;
    SharedLayout layout;
    std::size_t bytes; // what keeping it costs, about
};

// Recent layouts, most recent first. Bounded by count and by the memory they
// hold. A laid-out character keeps its glyph, cluster, break attributes and
// its share of runs and lines: about 100 bytes, measured, whatever its UTF-8
// length. Bounding the texts' bytes alone let a few dozen long texts keep
// over a hundred megabytes, and every new layout then took fresh pages.
constexpr std::size_t kCachedLayouts = 128;
constexpr std::size_t kCachedLayoutBytes = 16 * 1024 * 1024;
constexpr std::size_t kBytesPerLaidOutCharacter = 100;

struct LayoutCache {
    std::list<CachedLayout> entries;
    std::size_t bytes { 0 };
    std::size_t layoutsMade { 0 };
};

LayoutCache& cache()
{
    thread_local LayoutCache layouts;
    return layouts;
}

// Marks a layout whose last line ends in an ellipsis that the text does not hold.
constexpr const char* kEndedByEllipsis = "text-layout-ended-by-ellipsis";

// Whether the first length bytes hold more than one paragraph, as Pango
// breaks them: at a line feed, a carriage return or a paragraph separator.
bool hasParagraphBreak(const std::string& text, std::size_t length)
{
    const std::string_view head(text.data(), length);
    return head.find_first_of("\r\n") != std::string_view::npos || head.find("\u2029") != std::string_view::npos;
}

// Where line number `line` of the layout ends, before the line separator that
// ends it if any: the text up to there lays out into these lines and no more
// (a text that ends in a line or paragraph break has an empty line after it).
std::size_t lineEnd(PangoLayout* layout, int line)
{
    static const std::string_view lineSeparator = "\u2028";
    const PangoLayoutLine* laidOut = pango_layout_get_line_readonly(layout, line);
    const std::string_view text(pango_layout_get_text(layout), static_cast<std::size_t>(laidOut->start_index + laidOut->length));
    return text.ends_with(lineSeparator) ? text.size() - lineSeparator.size() : text.size();
}

// The cursor position before byte index of the layout's text, if any, else index.
std::size_t previousCursorPosition(PangoLayout* layout, std::size_t index)
{
    const char* text = pango_layout_get_text(layout);
    int count = 0;
    const PangoLogAttr* attributes = pango_layout_get_log_attrs_readonly(layout, &count);
    glong offset = g_utf8_pointer_to_offset(text, text + index);
    while (offset > 0) {
        if (attributes[--offset].is_cursor_position)
            return static_cast<std::size_t>(g_utf8_offset_to_pointer(text, offset) - text);
    }
    return index;
}

SharedLayout cachedLayout(LayoutKey key);
SharedLayout makeLayout(const LayoutKey& key);

// The first key.lines lines of the wrapped text, the last ended by an
// ellipsis when more than blanks follows it. (Pango's own line limit counts
// the lines of each paragraph, so a text of many short paragraphs showed
// them all.) The lines above keep their breaks; the last one gives up its
// trailing blanks, and then its last characters one cursor position at a
// time, until the ellipsis fits on it. Truncating the head or the middle ends
// it the same way: the lines above show the text's start, and what follows
// is other paragraphs, not the rest of one line.
SharedLayout linesEndedByEllipsis(const LayoutKey& key)
{
    LayoutKey wrapped = key;
    wrapped.lines = 0;
    wrapped.ellipsize = PANGO_ELLIPSIZE_NONE;
    const SharedLayout whole = cachedLayout(wrapped);
    if (pango_layout_get_line_count(whole.get()) <= key.lines)
        return whole;
    const std::size_t start = static_cast<std::size_t>(pango_layout_get_line_readonly(whole.get(), key.lines - 1)->start_index);
    const std::size_t next = static_cast<std::size_t>(pango_layout_get_line_readonly(whole.get(), key.lines)->start_index);
    std::size_t cut = lineEnd(whole.get(), key.lines - 1);
    if (std::string_view(key.text.data(), key.length).find_first_not_of(" \t\r\n", next) == std::string_view::npos) {
        wrapped.length = cut;
        return makeLayout(wrapped);
    }
    for (;;) {
        while (cut > start && (key.text[cut - 1] == ' ' || key.text[cut - 1] == '\t'))
            --cut;
        ShownText ended = withEllipsisAt(key.text, key.runs, cut);
        LayoutKey tried = wrapped;
        tried.length = ended.text.size();
        tried.text = std::move(ended.text);
        tried.runs = std::move(ended.runs);
        SharedLayout layout = makeLayout(tried);
        if (pango_layout_get_line_count(layout.get()) <= key.lines || cut <= start) {
            g_object_set_data(G_OBJECT(layout.get()), kEndedByEllipsis, GINT_TO_POINTER(1));
            return layout;
        }
        cut = std::max(start, previousCursorPosition(whole.get(), cut));
    }
}

SharedLayout makeLayout(const LayoutKey& key)
{
    if (key.ellipsize != PANGO_ELLIPSIZE_NONE && key.lines > 0 && hasParagraphBreak(key.text, key.length))
        return linesEndedByEllipsis(key);
    SharedLayout layout(pango_layout_new(layoutContext()), GObjectUnref {});
    PangoLayout* l = layout.get();
    const FontDescription description = descriptionOf(key.font);
    pango_layout_set_font_description(l, description.get());
    pango_layout_set_wrap(l, key.charWrap ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD_CHAR);
    pango_layout_set_width(l, key.width);
    // One paragraph: Pango's limit on its lines is the limit on the text's.
    pango_layout_set_height(l, key.lines > 0 ? -key.lines : -1);
    pango_layout_set_ellipsize(l, key.ellipsize);
    if (key.length == key.text.size()) {
        setAttributes(l, key.text, key.runs, description.get(), key.width);
        pango_layout_set_text(l, key.text.c_str(), static_cast<int>(key.text.size()));
    } else {
        const std::string head = key.text.substr(0, key.length);
        setAttributes(l, head, key.runs, description.get(), key.width);
        pango_layout_set_text(l, head.c_str(), static_cast<int>(head.size()));
    }
    return layout;
}

SharedLayout cachedLayout(LayoutKey key)
{
    auto& layouts = cache();
    const std::size_t hash = hashOf(key);
    for (auto it = layouts.entries.begin(); it != layouts.entries.end(); ++it) {
        if (it->hash == hash && it->key == key) {
            layouts.entries.splice(layouts.entries.begin(), layouts.entries, it);
            return it->layout;
        }
    }
    SharedLayout layout = makeLayout(key);
    ++layouts.layoutsMade;
    const std::size_t bytes = key.text.size()
        + kBytesPerLaidOutCharacter * static_cast<std::size_t>(pango_layout_get_character_count(layout.get()));
    layouts.bytes += bytes;
    layouts.entries.push_front({ std::move(key), hash, layout, bytes });
    while (layouts.entries.size() > 1
           && (layouts.entries.size() > kCachedLayouts || layouts.bytes > kCachedLayoutBytes)) {
        layouts.bytes -= layouts.entries.back().bytes;
        layouts.entries.pop_back();
    }
    return layout;
}

// The lines' logical heights, in points, in order. Walks the line list once
// (asking Pango for line i by number walks the list from the start).
template<class Visit>
void forEachLine(PangoLayout* layout, Visit&& visit)
{
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
        PangoRectangle logical;
        pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
        if (!visit(static_cast<PangoLayoutLine*>(line->data), logical))
            return;
    }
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
        forEachLine(layout, [&](PangoLayoutLine*, const PangoRectangle& logical) {
            const double height = static_cast<double>(logical.height) / PANGO_SCALE;
            if (fitting >= limit || (fitting > 0 && used + height > maxHeight + 0.01))
                return false;
            used += height;
            ++fitting;
            return true;
        });
        limit = std::max(1, fitting);
    }
    return limit;
}

struct TextSpec {
    const std::string& text;
    const std::vector<TextRun>& runs;
    const Font& font;
    double width;
    double height;
    int numberOfLines;
    LineBreakMode mode;
};

// Lays the text out within width (0: unlimited) with the wrapping and
// truncation of the mode, cut after the lines that show. The whole text is
// laid out first; only when lines are cut off is the shown part laid out
// again, so a text measured and then painted in a frame of its measured
// height is laid out once. The line count and the height limit the whole
// text's lines, whatever its paragraphs.
SharedLayout layOut(const TextSpec& textSpec)
{
    ShownText shown = shownText(textSpec.text, textSpec.runs);
    LayoutKey key;
    key.length = shown.text.size();
    key.text = std::move(shown.text);
    key.runs = std::move(shown.runs);
    key.font = textSpec.font;
    key.charWrap = textSpec.mode == LineBreakMode::CharWrap;
    const bool singleLine = textSpec.numberOfLines == 1;
    // A single line that clips does not wrap.
    if (textSpec.width > 0 && !(singleLine && !truncates(textSpec.mode)))
        key.width = toPango(textSpec.width);
    const bool truncating = textSpec.width > 0 && truncates(textSpec.mode);
    // One line of one paragraph is Pango's ellipsizing alone, with no wrapped layout first.
    if (truncating && singleLine && !hasParagraphBreak(key.text, key.length)) {
        key.ellipsize = ellipsizeMode(textSpec.mode);
        key.lines = 1;
        return cachedLayout(std::move(key));
    }
    // Wrapped lines within a line count or a height: when every line fits,
    // nothing is cut and the wrapped layout is the one shown (a label drawn in
    // the frame its text was measured for).
    SharedLayout whole = cachedLayout(key);
    const int shownLines = visibleLineCount(whole.get(), textSpec.numberOfLines, textSpec.height);
    if (shownLines >= pango_layout_get_line_count(whole.get()))
        return whole;
    if (truncating) {
        key.ellipsize = ellipsizeMode(textSpec.mode);
        key.lines = shownLines;
    } else {
        key.length = lineEnd(whole.get(), shownLines - 1);
    }
    return cachedLayout(std::move(key));
}

Size measure(const TextSpec& textSpec)
{
    if (textSpec.text.empty())
        return {};
    const SharedLayout layout = layOut(textSpec);
    int shown = visibleLineCount(layout.get(), textSpec.numberOfLines, textSpec.height);
    double height = 0;
    double width = 0;
    forEachLine(layout.get(), [&](PangoLayoutLine*, const PangoRectangle& logical) {
        if (shown-- <= 0)
            return false;
        height += static_cast<double>(logical.height) / PANGO_SCALE;
        width = std::max(width, static_cast<double>(logical.width) / PANGO_SCALE);
        return true;
    });
    width = std::ceil(width);
    height = std::ceil(height);
    if (textSpec.width > 0)
        width = std::min(width, textSpec.width);
    if (textSpec.height > 0)
        height = std::min(height, textSpec.height);
    return { width, height };
}

const std::vector<TextRun> kNoRuns;

} // namespace

Size measureText(const std::string& text, const Font& font, Size maxSize, int numberOfLines, LineBreakMode mode)
{
    return measure({ text, kNoRuns, font, maxSize.width, maxSize.height, numberOfLines, mode });
}

Size measureAttributedText(const AttributedString& text, Size maxSize, int numberOfLines, LineBreakMode mode)
{
    const std::string plain = text.string();
    return measure({ plain, text.runs(), text.baseFont, maxSize.width, maxSize.height, numberOfLines, mode });
}

double lineHeight(const Font& font)
{
    return measureText("Ag", font, {}, 1, LineBreakMode::Clip).height;
}

std::shared_ptr<PangoLayout> layoutForDrawing(const DrawText& item)
{
    return layOut({ item.text, item.runs, item.font, item.rect.width(), item.rect.height(), item.numberOfLines,
                    item.lineBreakMode });
}

bool isEllipsized(PangoLayout* layout)
{
    return pango_layout_is_ellipsized(layout) || g_object_get_data(G_OBJECT(layout), kEndedByEllipsis) != nullptr;
}

Point textOrigin(PangoLayout* layout, const DrawText& item)
{
    double y = item.rect.y();
    if (item.centerVertically) {
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        y += (item.rect.height() - static_cast<double>(logical.height) / PANGO_SCALE) / 2;
    }
    return { item.rect.x(), y };
}

double lineLeft(const DrawText& text, double logicalX, double logicalWidth)
{
    // Pango's own left placement stands, so a right-to-left paragraph keeps its side.
    switch (text.alignment) {
    case TextAlignment::Center:
        return text.rect.x() + (text.rect.width() - logicalWidth) / 2;
    case TextAlignment::Right:
        return text.rect.x() + text.rect.width() - logicalWidth;
    default:
        return text.rect.x() + logicalX;
    }
}

namespace {

double points(int pangoUnits)
{
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

// The left edge the painter gives the iterator's line, and its top and height.
Rect paintedLine(PangoLayoutIter* iter, const DrawText& text, Point origin)
{
    PangoRectangle logical;
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    return { lineLeft(text, points(logical.x), points(logical.width)), origin.y + points(logical.y), points(logical.width),
             points(logical.height) };
}

} // namespace

Rect caretRect(const DrawText& text, std::size_t index)
{
    if (text.text.empty()) {
        const double height = lineHeight(text.font);
        const double top = text.centerVertically ? text.rect.midY() - height / 2 : text.rect.y();
        return { lineLeft(text, 0, 0), top, 0, height };
    }
    const SharedLayout layout = layoutForDrawing(text);
    PangoLayout* l = layout.get();
    const std::size_t length = std::strlen(pango_layout_get_text(l));
    // Past the cut of a text shown cut, the caret stands after the "…".
    const auto cut = cutOffset(text.text);
    const std::size_t shownIndex = cut && index > *cut ? length : std::min(index, length);
    int lineNumber = 0;
    int x = 0;
    pango_layout_index_to_line_x(l, static_cast<int>(shownIndex), FALSE, &lineNumber, &x);
    PangoLayoutIter* iter = pango_layout_get_iter(l);
    for (int i = 0; i < lineNumber && pango_layout_iter_next_line(iter); ++i) {
    }
    const Rect line = paintedLine(iter, text, textOrigin(l, text));
    pango_layout_iter_free(iter);
    return { line.x() + points(x), line.y(), 0, line.height() };
}

std::size_t textIndexAt(const DrawText& text, Point point)
{
    if (text.text.empty())
        return 0;
    const SharedLayout layout = layoutForDrawing(text);
    PangoLayout* l = layout.get();
    const Point origin = textOrigin(l, text);
    PangoLayoutIter* iter = pango_layout_get_iter(l);
    Rect line = paintedLine(iter, text, origin);
    while (point.y >= line.maxY() && pango_layout_iter_next_line(iter))
        line = paintedLine(iter, text, origin);
    int index = 0;
    int trailing = 0;
    pango_layout_line_x_to_index(pango_layout_iter_get_line_readonly(iter), toPango(point.x - line.x()), &index, &trailing);
    pango_layout_iter_free(iter);
    const char* shown = pango_layout_get_text(l);
    const char* at = g_utf8_offset_to_pointer(shown + index, trailing);
    const std::size_t offset = std::min(static_cast<std::size_t>(at - shown), std::strlen(shown));
    // The shown text of a long one is its head and "…", which stands for the
    // rest: a point before the "…" is the cut (which may fall inside a
    // character of the text itself), one after it the text's end.
    const auto cut = cutOffset(text.text);
    if (!cut || offset < *cut)
        return offset;
    return offset == *cut ? cursorPositionAtOrBefore(text.text, *cut) : text.text.size();
}

bool isCutForShowing(const std::string& text)
{
    return cutOffset(text).has_value();
}

std::size_t textLayoutCount()
{
    return cache().layoutsMade;
}

} // namespace ui

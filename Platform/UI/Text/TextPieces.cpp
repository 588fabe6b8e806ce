#include "Platform/UI/Text/TextPieces.h"

#include <pango/pango.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace ui {

namespace {

// How many characters past where a piece would end a better end is looked for.
constexpr int kEndSearchCharacters = 32;
// A piece one line wide holds at least this many characters.
constexpr int kLinePieceMinimumCharacters = 8;
// Pairs remembered per font before the memory starts again.
constexpr std::size_t kRememberedPairs = 65536;

bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

gunichar characterAt(const std::string& text, std::size_t offset)
{
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80)
        return byte;
    return g_utf8_get_char_validated(text.data() + offset, static_cast<gssize>(text.size() - offset));
}

bool isValid(gunichar c)
{
    return c != static_cast<gunichar>(-1) && c != static_cast<gunichar>(-2);
}

// A piece may not end inside a character or before a mark, joiner or
// variation selector that belongs to the character before it.
bool startsCluster(const std::string& text, std::size_t offset)
{
    if (offset >= text.size())
        return true;
    if (isContinuationByte(text[offset]))
        return false;
    if (static_cast<unsigned char>(text[offset]) < 0x80)
        return text[offset] != '\n';
    const gunichar c = characterAt(text, offset);
    if (!isValid(c))
        return true;
    return !g_unichar_ismark(c) && c != 0x200d && !(c >= 0xfe00 && c <= 0xfe0f) && !(c >= 0x1f3fb && c <= 0x1f3ff)
        && c != '\n';
}

std::size_t nextClusterStart(const std::string& text, std::size_t offset)
{
    do
        ++offset;
    while (!startsCluster(text, offset));
    return offset;
}

struct HbBufferFree {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};

// Whether the font shapes the two characters, in this script, as it shapes
// each alone: the same glyphs, advances and no offsets.
bool shapesApart(hb_font_t* font, const hb_codepoint_t (&pair)[2], hb_script_t script)
{
    std::unique_ptr<hb_buffer_t, HbBufferFree> buffer(hb_buffer_create());
    hb_buffer_add_codepoints(buffer.get(), pair, 2, 0, 2);
    hb_buffer_guess_segment_properties(buffer.get());
    if (script != HB_SCRIPT_INVALID)
        hb_buffer_set_script(buffer.get(), script);
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_shape(font, buffer.get(), nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* glyphs = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    if (count != 2)
        return false;
    for (unsigned int i = 0; i < 2; ++i) {
        hb_codepoint_t nominal = 0;
        if (!hb_font_get_nominal_glyph(font, pair[i], &nominal) || glyphs[i].codepoint != nominal
            || positions[i].x_offset != 0 || positions[i].y_offset != 0
            || positions[i].x_advance != hb_font_get_glyph_h_advance(font, nominal))
            return false;
    }
    return true;
}

struct GObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};

// The font a text's pieces are cut for, and what is known of its pairs and
// of its characters' advances.
struct PieceFont {
    struct KnownCharacter {
        gunichar character { 0 };
        int advance { -1 };
        bool covered { false };
    };
    std::string description;
    std::unique_ptr<PangoFont, GObjectUnref> font;
    bool roundsPositions { true };
    std::unordered_map<std::uint64_t, bool> apart;
    // Recent characters, one slot for each value of a character's low bits.
    std::array<KnownCharacter, 256> characters;

    // The character's advance in Pango units as laid out (whole points when
    // glyph positions are rounded), and whether the font has a glyph for it
    // (if not, a fallback font with other advances shows it).
    const KnownCharacter& known(gunichar c)
    {
        KnownCharacter& slot = characters[c & 0xff];
        if (slot.advance < 0 || slot.character != c) {
            hb_font_t* shaper = pango_font_get_hb_font(font.get());
            hb_codepoint_t glyph = 0;
            const bool covered = shaper && hb_font_get_nominal_glyph(shaper, c, &glyph);
            int advance = covered ? hb_font_get_glyph_h_advance(shaper, glyph) : 0;
            if (roundsPositions)
                advance = PANGO_UNITS_ROUND(advance);
            slot = { c, std::max(0, advance), covered };
        }
        return slot;
    }
};

PieceFont& pieceFont(PangoContext* context, const PangoFontDescription* description)
{
    thread_local PieceFont current;
    std::unique_ptr<char, decltype(&g_free)> name(pango_font_description_to_string(description), &g_free);
    if (!current.font || current.description != name.get()) {
        current.description = name.get();
        current.font.reset(pango_context_load_font(context, description));
        current.apart.clear();
        current.characters.fill({});
    }
    current.roundsPositions = pango_context_get_round_glyph_positions(context);
    return current;
}

// Whether a piece may end between the characters before and at offset: the
// font covers both (no fallback font is involved) and shapes them apart as
// together, in their own script and in Latin and Han, the scripts that
// neighbouring characters may lend them.
bool mayEndBetween(PieceFont& pieceFont, const std::string& text, std::size_t offset)
{
    if (!pieceFont.font)
        return true;
    const char* before = g_utf8_find_prev_char(text.data(), text.data() + offset);
    if (!before)
        return true;
    const gunichar first = characterAt(text, static_cast<std::size_t>(before - text.data()));
    const gunichar second = characterAt(text, offset);
    if (!isValid(first) || !isValid(second))
        return true;
    const std::uint64_t key = (static_cast<std::uint64_t>(first) << 32) | second;
    if (const auto known = pieceFont.apart.find(key); known != pieceFont.apart.end())
        return known->second;
    PangoFont* font = pieceFont.font.get();
    bool apart = pango_font_has_char(font, first) && pango_font_has_char(font, second);
    if (apart) {
        hb_font_t* shaper = pango_font_get_hb_font(font);
        const hb_codepoint_t pair[2] = { first, second };
        apart = shaper && shapesApart(shaper, pair, HB_SCRIPT_INVALID) && shapesApart(shaper, pair, HB_SCRIPT_LATIN)
            && shapesApart(shaper, pair, HB_SCRIPT_HAN);
    }
    if (pieceFont.apart.size() >= kRememberedPairs)
        pieceFont.apart.clear();
    pieceFont.apart.emplace(key, apart);
    return apart;
}

// Characters between which no line breaks as between words: letters, digits
// and the signs within words and addresses. Within a run of them Pango breaks
// a line between any two characters, after as many as fit.
bool joinsWords(gunichar c)
{
    switch (g_unichar_break_type(c)) {
    case G_UNICODE_BREAK_ALPHABETIC:
    case G_UNICODE_BREAK_HEBREW_LETTER:
    case G_UNICODE_BREAK_NUMERIC:
    case G_UNICODE_BREAK_INFIX_SEPARATOR:
    case G_UNICODE_BREAK_SYMBOL:
    case G_UNICODE_BREAK_PREFIX:
    case G_UNICODE_BREAK_POSTFIX:
    case G_UNICODE_BREAK_EXCLAMATION:
    case G_UNICODE_BREAK_QUOTATION:
    case G_UNICODE_BREAK_OPEN_PUNCTUATION:
    case G_UNICODE_BREAK_CLOSE_PUNCTUATION:
    case G_UNICODE_BREAK_CLOSE_PARANTHESIS:
        return true;
    default:
        return false;
    }
}

// Ideographs, between any two of which a line may break, and digits.
bool fillsLikeIdeographs(gunichar c)
{
    const GUnicodeBreakType type = g_unichar_break_type(c);
    return type == G_UNICODE_BREAK_IDEOGRAPHIC || type == G_UNICODE_BREAK_NUMERIC;
}

// Where the stretch from `from` ends in which Pango fills each line with as
// many characters as fit: one of characters that join words (it then breaks
// between any two), or one of ideographs and digits; all of them the font's
// own, so their advances are known.
std::size_t filledStretchEnd(const std::string& text, std::size_t from, PieceFont& font)
{
    bool joined = true;
    bool ideographic = true;
    std::size_t offset = from;
    for (; offset < text.size(); offset = nextClusterStart(text, offset)) {
        const gunichar c = characterAt(text, offset);
        if (!isValid(c) || !font.known(c).covered)
            break;
        joined = joined && joinsWords(c);
        ideographic = ideographic && fillsLikeIdeographs(c);
        if (!joined && !ideographic)
            break;
    }
    return offset;
}

// Where the piece from start ends at the most: past kTextPieceBytes, at the
// next character's start.
std::size_t byteLimit(const std::string& text, std::size_t start)
{
    std::size_t end = std::min(text.size(), start + kTextPieceBytes);
    while (!startsCluster(text, end))
        ++end;
    return end;
}

// Where a piece from start one line wide ends: after the characters that
// fill lineWidth, at least a few and at most up to limit.
std::size_t lineWideEnd(const std::string& text, std::size_t start, std::size_t limit, PieceFont& font, int lineWidth)
{
    std::int64_t width = 0;
    int characters = 0;
    std::size_t end = start;
    while (end < limit) {
        const gunichar c = characterAt(text, end);
        width += isValid(c) ? font.known(c).advance : 0;
        if (width > lineWidth && characters >= kLinePieceMinimumCharacters)
            return end;
        ++characters;
        end = nextClusterStart(text, end);
    }
    return limit;
}

} // namespace

std::vector<std::size_t> textPieceEnds(const std::string& text, PangoContext* context,
                                       const PangoFontDescription* description, int lineWidth)
{
    if (text.size() <= kTextPieceBytes)
        return { text.size() };
    PieceFont& font = pieceFont(context, description);
    std::vector<std::size_t> ends;
    std::size_t start = 0;
    std::size_t filledUntil = 0;
    while (start < text.size()) {
        std::size_t end = byteLimit(text, start);
        if (filledUntil <= start && font.font)
            filledUntil = filledStretchEnd(text, start, font);
        // Where lines hold as many characters as fit, a piece one line wide
        // is often one whole line.
        if (lineWidth > 0 && font.font && filledUntil >= end && end < text.size())
            end = lineWideEnd(text, start, end, font, lineWidth);
        std::size_t candidate = end;
        for (int tries = 0; tries < kEndSearchCharacters; ++tries) {
            if (candidate >= text.size() || mayEndBetween(font, text, candidate)) {
                end = std::min(candidate, text.size());
                break;
            }
            candidate = nextClusterStart(text, candidate);
        }
        ends.push_back(end);
        start = end;
    }
    return ends;
}

} // namespace ui

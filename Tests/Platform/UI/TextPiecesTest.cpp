// A long text is laid out in pieces so its lines cost linear time; the pieces
// must not move a single line break. Each case is compared with the same text
// laid out whole by Pango, line by line.

#include "Platform/UI/Text/TextLayout.h"
#include "Tests/Support/PlatformTest.h"

#include <pango/pangocairo.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

class TextPiecesTest : public testsupport::PlatformTest {};

std::string textOfPieces(const std::string& piece, std::size_t bytes)
{
    std::string text;
    while (text.size() < bytes)
        text += piece;
    return text;
}

std::vector<int> lineStarts(PangoLayout* layout)
{
    std::vector<int> starts;
    for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next)
        starts.push_back(static_cast<PangoLayoutLine*>(line->data)->start_index);
    return starts;
}

// The layout the app paints, and the same layout with its text as one item.
std::vector<int> shownLineStarts(const DrawText& item)
{
    return lineStarts(layoutForDrawing(item).get());
}

std::vector<int> wholeLineStarts(const DrawText& item)
{
    const auto shown = layoutForDrawing(item);
    PangoLayout* whole = pango_layout_copy(shown.get());
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(whole, attributes);
    pango_attr_list_unref(attributes);
    std::vector<int> starts = lineStarts(whole);
    g_object_unref(whole);
    return starts;
}

TEST_F(TextPiecesTest, ALongTextBreaksItsLinesWhereTheWholeTextWould)
{
    struct Case {
        const char* what;
        std::string piece;
    };
    // Kerned pairs ("AV", "To", "LT"), one unbroken word, symbols, ideographs
    // with Latin between them, and prose. Where lines hold as many characters
    // as fit (one word, ideographs and digits) pieces are a line wide: also
    // with kerned pairs, marks, characters of two widths, punctuation that
    // keeps to its neighbour, and after prose.
    const Case cases[] = {
        { "kerned capitals", "LTAVWAY" },
        { "kerned words", "AVATAR Today " },
        { "an address", "http://example.org/AVeryLongPathToTheVoyage?Token=" },
        { "one word", "a" },
        { "ampersands", "&" },
        { "ideographs and Latin", "ToTo好" },
        { "prose", "社团活动周三晚上在学生活动中心举行，欢迎新同学 join us, bring your guitar. " },
        { "ideographs", "好" },
        { "ideographs and digits", "2026年12月15日报名" },
        { "a word of narrow and wide letters", "iiWWmlT" },
        { "letters with marks", "e\u0301a\u0308o" },
        { "a word in base 64", "aGVsbG8gd29ybGQ/IFRvIEFWQVRBUg+==" },
        { "ideographs with punctuation", "社团活动周三晚上，欢迎新同学“加入”我们！" },
        { "one word after prose", "bring your guitar " + std::string(600, 'x') },
        { "emoji, from another font", "\U0001F600\U0001F44D" },
    };
    for (const Case& c : cases) {
        for (const double width : { 240.0, 203.0, 100.5, 30.5 }) {
            DrawText item;
            item.text = textOfPieces(c.piece, 3000);
            item.font = Font::systemFont(15);
            item.rect = { 0, 0, width, 100000 };
            item.numberOfLines = 0;
            item.lineBreakMode = LineBreakMode::WordWrap;
            const std::vector<int> shown = shownLineStarts(item);
            EXPECT_GT(shown.size(), 10u) << c.what << " at width " << width;
            EXPECT_EQ(shown, wholeLineStarts(item)) << c.what << " at width " << width;
        }
    }
}

} // namespace

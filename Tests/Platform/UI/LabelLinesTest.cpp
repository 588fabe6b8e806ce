// A label of N lines shows the first N lines of its whole text, however many
// paragraphs it has; the last line shown ends as its line-break mode says,
// and what the label measures is what it draws.

#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Tests/Support/PlatformTest.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace ui;

// Each case builds its own label, so cases share only the font and width below.
class LabelLinesTest : public testsupport::PlatformTest {};

const Font kLinesFont = Font::systemFont(14);
constexpr double kLinesWidth = 200;

// All six modes; the cases run under each one and choose wrapped or truncated expectations through
// isTruncating.
const LineBreakMode kEveryMode[] = { LineBreakMode::WordWrap,     LineBreakMode::CharWrap,     LineBreakMode::Clip,
                                     LineBreakMode::TruncateHead, LineBreakMode::TruncateTail, LineBreakMode::TruncateMiddle };

bool isTruncating(LineBreakMode mode)
{
    return mode == LineBreakMode::TruncateHead || mode == LineBreakMode::TruncateTail || mode == LineBreakMode::TruncateMiddle;
}

// What a label draws in the frame it measured for itself within maxSize.
struct DrawnLabel {
    // The size sizeThatFits returned; drawLabel then gives the label exactly this height, so
    // drawing happens in the measured frame.
    Size measured;
    std::vector<std::string> lines; // each drawn line's text as laid out
    // Logical width of each line in points, Pango units divided by PANGO_SCALE.
    std::vector<double> lineWidths;
    double laidOutHeight { 0 };     // the layout's own height, which the label centres
    double top { 0 };               // where its first line starts in the label
    bool ellipsized { false };
};

// Measures a label within maxSize, sets its frame to the measured height, draws it and rebuilds
// the Pango layout of its single text item to read back the lines as laid out. The starting frame
// height of 10 is replaced before drawing. If the draw list does not hold exactly one item, only
// measured is filled and lines stays empty, which the callers' expectations then report.
DrawnLabel drawLabel(const std::string& text, int numberOfLines, LineBreakMode mode, Size maxSize)
{
    auto label = make<Label>(Rect { 0, 0, maxSize.width, 10 });
    label->setFont(kLinesFont);
    label->setNumberOfLines(numberOfLines);
    label->setLineBreakMode(mode);
    label->setText(text);
    DrawnLabel drawn;
    drawn.measured = label->sizeThatFits(maxSize);
    label->setFrame({ 0, 0, maxSize.width, drawn.measured.height });
    DrawList list;
    label->draw(list);
    if (list.items().size() != 1)
        return drawn;
    const DrawText& item = std::get<DrawText>(list.items()[0]);
    const auto layout = layoutForDrawing(item);
    const char* laidOut = pango_layout_get_text(layout.get());
    for (GSList* line = pango_layout_get_lines_readonly(layout.get()); line; line = line->next) {
        const auto* l = static_cast<PangoLayoutLine*>(line->data);
        // start_index and length are byte offsets into the UTF-8 text, so each ideograph here
        // spans three bytes of a line.
        drawn.lines.emplace_back(laidOut + l->start_index, static_cast<std::size_t>(l->length));
        PangoRectangle logical;
        pango_layout_line_get_extents(const_cast<PangoLayoutLine*>(l), nullptr, &logical);
        drawn.lineWidths.push_back(static_cast<double>(logical.width) / PANGO_SCALE);
    }
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    drawn.laidOutHeight = static_cast<double>(logical.height) / PANGO_SCALE;
    // Vertical offset of the first line inside the label; the tests expect it near 0 because the
    // frame is exactly the measured height.
    drawn.top = textOrigin(layout.get(), item).y;
    drawn.ellipsized = isEllipsized(layout.get());
    return drawn;
}

// Brackets each line so that blank lines and trailing spaces show in failure output: {"第一行", ""}
// becomes "[第一行][]".
std::string joinedLines(const std::vector<std::string>& lines)
{
    std::string joined;
    for (const auto& line : lines)
        joined += "[" + line + "]";
    return joined;
}

// Twelve short paragraphs and no trailing newline, so the split below yields exactly twelve.
const std::string kTwelveLines = "第一行\n第二行\n第三行\n第四行\n第五行\n第六行\n第七行\n第八行\n第九行\n第十行\n第十一行\n第十二行";

TEST_F(LabelLinesTest, ShortLinesShowTheFirstOnesEndedAsTheModeSays)
{
    const double one = lineHeight(kLinesFont);
    std::vector<std::string> allTwelve;
    // Splits at each newline; on the last paragraph find returns npos, substr with npos takes the
    // rest, and the loop ends.
    for (std::size_t start = 0, end = 0; end != std::string::npos; start = end + 1) {
        end = kTwelveLines.find('\n', start);
        allTwelve.push_back(kTwelveLines.substr(start, end == std::string::npos ? end : end - start));
    }
    struct Case {
        const char* what;
        std::string text;
        int lines;
        double height; // 0: unlimited
        std::vector<std::string> wrapped;   // what wrapping and clipping show
        std::vector<std::string> truncated; // what truncating shows
    };
    // A height of 2.5 lines holds two whole lines. Truncating modes put the ellipsis on the last
    // line shown only when text is cut from it: blanks alone after it cut nothing, a cut line's
    // trailing blanks give way to the ellipsis, and a blank line shown last becomes the ellipsis
    // alone.
    const Case cases[] = {
        { "two of twelve lines", kTwelveLines, 2, 0, { "第一行", "第二行" }, { "第一行", "第二行\u2026" } },
        { "one of twelve lines", kTwelveLines, 1, 0, { "第一行" }, { "第一行\u2026" } },
        { "the lines a height holds", kTwelveLines, 0, 2.5 * one, { "第一行", "第二行" }, { "第一行", "第二行\u2026" } },
        { "twelve lines unlimited", kTwelveLines, 0, 0, allTwelve, allTwelve },
        { "twelve lines, twelve allowed", kTwelveLines, 12, 0, allTwelve, allTwelve },
        { "only blanks after the last line shown", "第一行\n第二行\n \n", 2, 0, { "第一行", "第二行" }, { "第一行", "第二行" } },
        { "blanks ending the last line shown", "第一行\n第二行  \n第三行", 2, 0, { "第一行", "第二行  " }, { "第一行", "第二行\u2026" } },
        { "a blank line shown last", "第一行\n\n第三行", 2, 0, { "第一行", "" }, { "第一行", "\u2026" } },
        { "one line with no break", "短短的一行", 2, 0, { "短短的一行" }, { "短短的一行" } },
    };
    for (const Case& c : cases) {
        for (const LineBreakMode mode : kEveryMode) {
            const DrawnLabel drawn = drawLabel(c.text, c.lines, mode, { kLinesWidth, c.height });
            const auto& expected = isTruncating(mode) ? c.truncated : c.wrapped;
            const std::string what = std::string(c.what) + ", mode " + std::to_string(static_cast<int>(mode));
            EXPECT_EQ(joinedLines(drawn.lines), joinedLines(expected)) << what;
            // The layout must report ellipsizing exactly when the expected last line ends in the
            // ellipsis.
            EXPECT_EQ(drawn.ellipsized, expected.back().ends_with("\u2026")) << what;
            EXPECT_NEAR(drawn.laidOutHeight, drawn.measured.height, 1.0) << what << ": the label draws what it measured";
            EXPECT_NEAR(drawn.top, 0, 0.5) << what << ": its first line at its top";
        }
    }
}

// A long paragraph that wraps to several lines at the width, then two short ones.
const std::string kLongParagraph = "连接服务器超时，请查看网络是否连接正常！Campus life, one word after another, and more.";

// The reference wrapping: no line limit, word wrap and no height limit.
std::vector<std::string> wrappedLines(const std::string& text, double width)
{
    return drawLabel(text, 0, LineBreakMode::WordWrap, { width, 0 }).lines;
}

TEST_F(LabelLinesTest, WrappedLinesShowTheFirstOnesEndedAsTheModeSays)
{
    struct Case {
        const char* what;
        std::string text;
        int lines;
    };
    const Case cases[] = {
        { "two lines of a long paragraph and short ones", kLongParagraph + "\n第二段\n第三段", 2, },
        { "one line of a long paragraph and short ones", kLongParagraph + "\n第二段\n第三段", 1, },
        { "three lines of a long paragraph alone", kLongParagraph + kLongParagraph, 3, },
        { "two lines of short ones and a long one", "第一段\n" + kLongParagraph + "\n第三段", 2, },
        { "three lines of short ones and a long one", "第一段\n" + kLongParagraph + "\n第三段", 3, },
    };
    for (const Case& c : cases) {
        const std::vector<std::string> whole = wrappedLines(c.text, kLinesWidth);
        // The text must wrap to more lines than the limit, or nothing would be cut.
        ASSERT_GT(whole.size(), static_cast<std::size_t>(c.lines)) << c.what;
        for (const LineBreakMode mode : kEveryMode) {
            const std::string what = std::string(c.what) + ", mode " + std::to_string(static_cast<int>(mode));
            const DrawnLabel drawn = drawLabel(c.text, c.lines, mode, { kLinesWidth, 0 });
            ASSERT_EQ(drawn.lines.size(), static_cast<std::size_t>(c.lines)) << what << ": " << joinedLines(drawn.lines);
            EXPECT_NEAR(drawn.laidOutHeight, drawn.measured.height, 1.0) << what;
            EXPECT_NEAR(drawn.top, 0, 0.5) << what;
            // With one line and no truncation the expected text is everything before the first
            // newline, or the whole text when there is none.
            if (!isTruncating(mode) && c.lines == 1) {
                // A single line that is not truncated is not wrapped: its paragraph, cut by the frame.
                EXPECT_EQ(drawn.lines[0], c.text.substr(0, c.text.find('\n'))) << what;
                continue;
            }
            // Every line before the last must match the reference wrapping.
            const std::size_t last = drawn.lines.size() - 1;
            for (std::size_t i = 0; i < last; ++i)
                EXPECT_EQ(drawn.lines[i], whole[i]) << what << ", line " << i;
            // Half a point of slack for rounding of Pango's units.
            EXPECT_LE(drawn.lineWidths[last], kLinesWidth + 0.5) << what;
            if (!isTruncating(mode)) {
                EXPECT_EQ(drawn.lines[last], whole[last]) << what;
                EXPECT_FALSE(drawn.ellipsized) << what;
                continue;
            }
            EXPECT_TRUE(drawn.ellipsized) << what;
            // Truncation then works in two ways: a single paragraph is ellipsized by Pango, while
            // with several paragraphs the label cuts its last shown line.
            const bool oneParagraph = c.text.find('\n') == std::string::npos;
            if (oneParagraph) {
                // Pango's own ellipsizing: the last line holds the rest of the paragraph.
                EXPECT_TRUE(drawn.lines[last].starts_with(whole[last])) << what << ": " << drawn.lines[last];
                continue;
            }
            // The last line shown, its trailing blanks and maybe its last characters given up for "…".
            ASSERT_TRUE(drawn.lines[last].ends_with("\u2026")) << what << ": " << drawn.lines[last];
            // The ellipsis U+2026 takes three bytes in UTF-8, so dropping the last three bytes
            // leaves the kept text.
            const std::string kept = drawn.lines[last].substr(0, drawn.lines[last].size() - 3);
            // What is kept must be a prefix of the reference line.
            EXPECT_TRUE(whole[last].starts_with(kept)) << what << ": " << drawn.lines[last] << " from " << whole[last];
            EXPECT_FALSE(kept.ends_with(" ")) << what;
        }
    }
    // With no limit, every mode shows every wrapped line.
    const std::string text = kLongParagraph + "\n第二段";
    for (const LineBreakMode mode : kEveryMode) {
        const DrawnLabel drawn = drawLabel(text, 0, mode, { kLinesWidth, 0 });
        EXPECT_EQ(joinedLines(drawn.lines), joinedLines(wrappedLines(text, kLinesWidth))) << static_cast<int>(mode);
        EXPECT_FALSE(drawn.ellipsized) << static_cast<int>(mode);
    }
}

TEST_F(LabelLinesTest, AFullLastLineGivesUpCharactersForItsEllipsis)
{
    // Lines of exactly five ideographs: the ellipsis takes the place of the fifth.
    const double five = measureText("好好好好好", kLinesFont, {}, 1).width;
    const std::string text = "好好好好好好好好好好\n下一段";
    for (const LineBreakMode mode : { LineBreakMode::TruncateTail, LineBreakMode::TruncateHead }) {
        for (const int lines : { 1, 2 }) {
            const DrawnLabel drawn = drawLabel(text, lines, mode, { five + 0.5, 0 });
            const std::string what = std::to_string(lines) + " lines, mode " + std::to_string(static_cast<int>(mode));
            ASSERT_EQ(drawn.lines.size(), static_cast<std::size_t>(lines)) << what << ": " << joinedLines(drawn.lines);
            EXPECT_EQ(drawn.lines.back(), "好好好好\u2026") << what;
            // The line with its ellipsis still fits the width.
            EXPECT_LE(drawn.lineWidths.back(), five + 0.5) << what;
            EXPECT_TRUE(drawn.ellipsized) << what;
        }
    }
}

} // namespace

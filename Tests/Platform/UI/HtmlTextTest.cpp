// The safe HTML subset: what styles and breaks it keeps, what it drops, and
// that hostile or broken markup gives text and never throws.

#include "Platform/UI/Text/HtmlText.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Tests/Support/PlatformTest.h"

namespace {

using ui::TextRun;
using ui::TextStyle;

// The bold-only style that several expected runs share.
TextStyle bold() { return { .bold = true }; }

TEST(HtmlTextTest, KeepsInlineStylesBreaksAndEntitiesAndNothingElse)
{
    // Expected from both the six-digit "#ff0000" and the three-digit "#f00" forms.
    const TextStyle red { .color = ui::Color::rgb255(255, 0, 0) };
    // Neighbouring text with equal style joins into one run: s and del give the single "sd" run.
    // An empty input gives no runs at all.
    const struct {
        const char* name;
        std::string html;
        std::vector<TextRun> runs;
    } cases[] = {
        { "plain", "你好", { { "你好", {} } } },
        { "bold", "a<b>b</b>c", { { "a", {} }, { "b", bold() }, { "c", {} } } },
        { "strong, nested italic", "<strong>x<em>y</em></strong>", { { "x", bold() }, { "y", { .bold = true, .italic = true } } } },
        { "underline and strikethrough", "<u>u</u><s>s</s><del>d</del>",
          { { "u", { .underline = true } }, { "sd", { .strikethrough = true } } } },
        { "entities", "&lt;b&gt; &amp; &#20320;&nbsp;", { { "<b> & 你\u00a0", {} } } },
        { "script and style dropped with their content", "a<script>alert(1)</script><style>p{color:red}</style>b",
          { { "ab", {} } } },
        { "head and title dropped", "<html><head><title>T</title></head><body>x</body></html>", { { "x", {} } } },
        { "a link gives its text", "<a href=\"http://127.0.0.1:1/x\">看</a>", { { "看", {} } } },
        { "unclosed tags", "<b>bold <i>both", { { "bold", bold() }, { " both", { .bold = true, .italic = true } } } },
        { "a font colour", "<font color=\"#ff0000\">r</font>", { { "r", red } } },
        { "a short hex and a style colour", "<span style=\"font-size:40px; color: #f00\">r</span>", { { "r", red } } },
        { "a size and a face are ignored", "<font size=\"7\" face=\"Courier\">t</font>", { { "t", {} } } },
        { "an unknown colour is ignored", "<font color=\"url(x)\">t</font>", { { "t", {} } } },
        { "breaks", "a<br>b<p>c</p><div>d</div><ul><li>e</li></ul>", { { "a\nb\nc\nd\ne", {} } } },
        { "white space collapses", "  a \n\t b  ", { { "a b", {} } } },
        { "an iframe and an object", "<iframe src=\"http://x\">f</iframe><object>o</object>k", { { "k", {} } } },
        { "empty", "", {} },
    };
    for (const auto& c : cases) {
        const auto text = ui::htmlToAttributedString(c.html, ui::Font::systemFont(15));
        EXPECT_EQ(text.runs(), c.runs) << c.name;
        // Styles live only in the runs, and the base font passed in is kept unchanged.
        EXPECT_EQ(text.baseFont, ui::Font::systemFont(15)) << c.name;
    }
}

TEST(HtmlTextTest, AMegabyteOfNestedTagsNeitherThrowsNorOverflows)
{
    std::string html;
    // Each pass adds 6 bytes, so the loop stops at the first size of at least 1024 * 1024.
    while (html.size() < 1024 * 1024)
        html += "<b><i>";
    html += "deep";
    const auto text = ui::htmlToAttributedString(html, ui::Font::systemFont(15));
    // At most the 4 bytes of "deep" survive, with nothing from the tags.
    EXPECT_LE(text.string().size(), 4u);
    // Broken tag syntax around x still keeps x in the text.
    EXPECT_NE(ui::htmlToAttributedString("<<<b>>x</", ui::Font::systemFont(15)).string().find('x'), std::string::npos);
    // A megabyte of '<' with nothing else must not throw.
    std::string unclosed(1024 * 1024, '<');
    EXPECT_NO_THROW(ui::htmlToAttributedString(unclosed, ui::Font::systemFont(15)));
}

} // namespace

namespace {

TEST(StyledLabelTest, ALabelDrawsAndMeasuresItsRunsOverItsBaseFont)
{
    auto label = ui::make<ui::Label>(ui::Rect { 0, 0, 200, 40 });
    label->setText("plain");
    label->setAttributedText(ui::htmlToAttributedString("a <b>bold</b> <font color=\"red\">word</font>", ui::Font::systemFont(15)));
    // The attributed text replaces the plain text set just before it.
    EXPECT_EQ(label->displayText(), "a bold word");
    ui::DrawList list;
    label->draw(list);
    // One draw item holds all three runs over the label's base font, rather than one item per run.
    ASSERT_EQ(list.items().size(), 1u);
    const auto& item = std::get<ui::DrawText>(list.items()[0]);
    EXPECT_EQ(item.text, "a bold word");
    EXPECT_EQ(item.font, ui::Font::systemFont(15));
    ASSERT_EQ(item.runs.size(), 3u);
    EXPECT_TRUE(item.runs[1].style.bold);
    EXPECT_EQ(item.runs[2].style.color, ui::Color::rgb255(255, 0, 0));

    ui::AttributedString plain(ui::Font::systemFont(15));
    plain.append("bold bold bold");
    ui::AttributedString bolded(ui::Font::systemFont(15));
    bolded.append("bold bold bold", { .bold = true });
    // A 40-point width makes the same text wrap, so it is taller than on one line.
    EXPECT_GT(ui::measureAttributedText(bolded, { 40, 0 }).height, ui::measureAttributedText(bolded, {}, 1).height) << "wraps at the width";
    // An attributed string with default style measures the same as the plain text in the same
    // font.
    EXPECT_EQ(ui::measureAttributedText(plain, {}, 1), ui::measureText("bold bold bold", ui::Font::systemFont(15), {}, 1));
}

} // namespace

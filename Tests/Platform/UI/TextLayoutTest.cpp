#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Tests/Support/PlatformTest.h"

#include <cmath>
#include <string>

namespace {

using namespace ui;

class TextLayoutTest : public testsupport::PlatformTest {};

const std::string kChinese = "连接服务器超时，请查看网络是否连接正常！这是一段较长的中文文字，用来检查换行。";

TEST_F(TextLayoutTest, ChineseTextHasWidthAndOneLineHeight)
{
    const Size size = measureText("连接服务器超时", Font::systemFont(14), {}, 0);
    EXPECT_GT(size.width, 7 * 14 * 0.8); // seven ideographs, each about one em wide
    EXPECT_LT(size.width, 7 * 14 * 1.2);
    EXPECT_NEAR(size.height, lineHeight(Font::systemFont(14)), 0.5);
    EXPECT_GT(size.height, 14);
}

TEST_F(TextLayoutTest, WrapsWithinTheMaximumWidth)
{
    const Font font = Font::systemFont(14);
    const double one = lineHeight(font);
    const Size size = measureText(kChinese, font, { 100, 1000 }, 0);
    EXPECT_LE(size.width, 100);
    EXPECT_GT(size.height, 3 * one - 0.5);
}

TEST_F(TextLayoutTest, LimitsLinesByNumberAndByHeight)
{
    const Font font = Font::systemFont(14);
    const double one = lineHeight(font);
    struct Case {
        int lines;
        double maxHeight;
        double expectedLines;
    };
    for (const Case c : { Case { 2, 1000, 2 }, Case { 1, 1000, 1 }, Case { 0, one * 3.5, 3 }, Case { 0, 1, 1 } }) {
        for (auto mode : { LineBreakMode::WordWrap, LineBreakMode::TruncateTail }) {
            const Size size = measureText(kChinese, font, { 100, c.maxHeight }, c.lines, mode);
            EXPECT_NEAR(size.height, std::min(c.maxHeight, c.expectedLines * one), 1.0)
                << c.lines << " lines, height " << c.maxHeight << ", mode " << static_cast<int>(mode);
            EXPECT_LE(size.width, 100);
        }
    }
}

TEST_F(TextLayoutTest, EmptyTextIsNothing)
{
    EXPECT_EQ(measureText("", Font::systemFont(17), { 100, 100 }), (Size {}));
}

TEST_F(TextLayoutTest, LabelFitsItsTextAndDrawsIt)
{
    auto label = make<Label>(Rect { 0, 0, 100, 20 });
    label->setText("加载中...");
    label->setFont(Font::systemFont(12));
    label->sizeToFit();
    EXPECT_EQ(label->frame().size, measureText("加载中...", Font::systemFont(12), {}, 1, LineBreakMode::TruncateTail));
    DrawList list;
    label->draw(list);
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(std::get<DrawText>(list.items()[0]).text, "加载中...");
}

} // namespace

namespace {

using namespace ui;

class LongTextLayoutTest : public testsupport::PlatformTest {};

std::string repeatedText(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST_F(LongTextLayoutTest, ATextPastTheLimitShowsItsFirstCharactersAndAnEllipsis)
{
    const Font font = Font::systemFont(15);
    struct Case {
        const char* what;
        std::string piece;
    };
    for (const Case& c : { Case { "ideographs", "好" }, Case { "one Latin word", "a" }, Case { "ampersands", "&" } }) {
        const std::string whole = repeatedText(c.piece, 50000);
        const std::string shown = repeatedText(c.piece, kMaxShownCharacters) + "\u2026";
        EXPECT_EQ(measureText(whole, font, { 240, 0 }, 0), measureText(shown, font, { 240, 0 }, 0)) << c.what;
        EXPECT_LT(measureText(repeatedText(c.piece, kMaxShownCharacters), font, { 240, 0 }, 0).height,
                  measureText(repeatedText(c.piece, kMaxShownCharacters + 1), font, { 240, 0 }, 0).height + 1)
            << c.what;
    }
    // Styled text is cut the same way, in the style of its last shown run.
    AttributedString styled(font);
    styled.append(repeatedText("好", 30000), { .bold = true });
    styled.append(repeatedText("a", 30000));
    AttributedString cut(font);
    cut.append(repeatedText("好", kMaxShownCharacters) + "\u2026", { .bold = true });
    EXPECT_EQ(measureAttributedText(styled, { 240, 0 }), measureAttributedText(cut, { 240, 0 }));
}

// Where a point of a text shown cut lands is an offset into the text
// itself: on the "…" the cut, moved back to the start of a flag the cut
// halves; after the "…" the text's end.
TEST_F(LongTextLayoutTest, APointOnTheEllipsisOfATextShownCutIsTheCutInTheTextItself)
{
    const std::string flag = "\U0001F1E8\U0001F1F3";
    const std::string text = repeatedText("a", kMaxShownCharacters - 1) + flag + "bcd";
    const size_t beforeFlag = kMaxShownCharacters - 1;
    // The cut falls after the flag's first half: the shown text is the head, half the flag and "…".
    const size_t cut = beforeFlag + flag.size() / 2;
    DrawText item;
    item.text = text;
    item.font = Font::systemFont(15);
    item.rect = { 0, 0, 240, 100000 };
    item.numberOfLines = 0;
    item.lineBreakMode = LineBreakMode::WordWrap;
    item.centerVertically = false;
    const Rect ellipsis = caretRect(item, cut);
    EXPECT_EQ(textIndexAt(item, { ellipsis.x() + 1, ellipsis.midY() }), beforeFlag) << "on the \u2026";
    EXPECT_EQ(textIndexAt(item, { ellipsis.x() + 100, ellipsis.midY() }), text.size()) << "after it";
    EXPECT_EQ(textIndexAt(item, { 1, 1 }), 0u) << "the head is the text's own";
}

TEST_F(LongTextLayoutTest, ALabelMeasuredAndDrawnInItsMeasuredFrameIsLaidOutOnce)
{
    const std::string text = repeatedText("好", 3000);
    const Font font = Font::systemFont(15);
    const std::size_t before = textLayoutCount();
    const Size size = measureText(text, font, { 250, 100000 }, 0);
    DrawText item;
    item.text = text;
    item.font = font;
    item.rect = { 0, 0, 250, size.height };
    item.numberOfLines = 0;
    item.lineBreakMode = LineBreakMode::WordWrap;
    layoutForDrawing(item);
    measureText(text, font, { 250, 100000 }, 0);
    EXPECT_EQ(textLayoutCount() - before, 1u);
    // A label's own mode (its last line truncated) draws the same lines when they all fit.
    item.lineBreakMode = LineBreakMode::TruncateTail;
    layoutForDrawing(item);
    EXPECT_EQ(textLayoutCount() - before, 1u);
    item.lineBreakMode = LineBreakMode::WordWrap;

    // Another width is another layout; a frame that cuts lines lays the shown part out once more.
    measureText(text, font, { 200, 100000 }, 0);
    EXPECT_EQ(textLayoutCount() - before, 2u);
    item.rect.size.height = size.height / 2;
    layoutForDrawing(item);
    EXPECT_EQ(textLayoutCount() - before, 3u);
}

TEST_F(LongTextLayoutTest, LongTextsLaidOutLongAgoAreLetGo)
{
    // Each layout keeps about a hundred bytes per character; sixty-four texts
    // of 3,000 characters are past what the cache may hold, though their
    // texts' bytes are not.
    const Font font = Font::systemFont(15);
    const auto textNumber = [](int number) { return std::to_string(number) + repeatedText("好", 3000); };
    for (int number = 0; number < 64; ++number)
        measureText(textNumber(number), font, { 240, 0 }, 0);
    const std::size_t before = textLayoutCount();
    for (int number = 60; number < 64; ++number)
        measureText(textNumber(number), font, { 240, 0 }, 0);
    EXPECT_EQ(textLayoutCount() - before, 0u) << "the latest stay laid out";
    measureText(textNumber(0), font, { 240, 0 }, 0);
    EXPECT_EQ(textLayoutCount() - before, 1u) << "the first was let go";
}

TEST_F(LongTextLayoutTest, ALongTextWrapsAsAShortOneDoes)
{
    // A long text is laid out in pieces; its lines must not change. Forty
    // paragraphs take forty times the lines of one (each is broken alone).
    const Font font = Font::systemFont(15);
    const std::string paragraph = "连接服务器超时，请查看网络是否连接正常！Campus life, one word after another, and a longwordthatmustbreak.";
    const double one = measureText(paragraph, font, { 240, 0 }, 0).height;
    std::string many = paragraph;
    for (int i = 1; i < 40; ++i)
        many += "\n" + paragraph;
    EXPECT_NEAR(measureText(many, font, { 240, 0 }, 0).height, 40 * one, 40);
    EXPECT_GT(one, 2 * lineHeight(font));
}

TEST_F(LongTextLayoutTest, ALabelWithNoRoomDrawsNothing)
{
    for (const Rect frame : { Rect { 0, 0, 0, 20 }, Rect { 0, 0, 40, 0 } }) {
        auto label = make<Label>(frame);
        label->setText("照片");
        DrawList list;
        label->draw(list);
        EXPECT_TRUE(list.empty()) << frame.width() << " x " << frame.height();
    }
}

TEST_F(LongTextLayoutTest, AButtonTitleTakesTheLinesItsLabelAllows)
{
    // A timetable block: a narrow button whose title wraps.
    auto button = make<Button>(Rect { 0, 0, 38, 116 });
    button->setTitle("高等数学");
    button->titleLabel()->setFont(Font::systemFont(14));
    button->titleLabel()->setNumberOfLines(0);
    button->titleLabel()->setLineBreakMode(LineBreakMode::WordWrap);
    button->layoutIfNeeded();
    const Rect title = button->titleLabel()->frame();
    const Size needed = measureText("高等数学", Font::systemFont(14), { title.width(), 0 }, 0);
    EXPECT_GE(title.height() + 0.5, needed.height) << "the whole title, not its first line";
    EXPECT_GT(needed.height, lineHeight(Font::systemFont(14)) * 1.5);
    EXPECT_NEAR(title.midX(), 19, 1) << "centred";

    // A one-line title stays one line, cut as its mode says.
    button->titleLabel()->setNumberOfLines(1);
    button->layoutIfNeeded();
    EXPECT_NEAR(button->titleLabel()->frame().height(), lineHeight(Font::systemFont(14)), 0.5);
}

} // namespace

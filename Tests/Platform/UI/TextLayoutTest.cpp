#include "Platform/UI/Label.h"
#include "Platform/UI/TextLayout.h"
#include "Tests/Support/PlatformTest.h"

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

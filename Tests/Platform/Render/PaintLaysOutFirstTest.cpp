/*
 * Tests that painting runs pending layout first. Caption sizes its label to the text in
 * layoutSubviews and counts how often that runs. SetUp shows the window, paints once so the marks
 * for layout and display start clear, then zeroes the count, so each test sees only the layouts
 * its own changes cause. inkRightOf reads the 2x surface to tell whether the painted text reaches
 * past a given point.
 */
#include "Platform/Render/Painter.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

namespace {

using namespace ui;

// Sizes its label to the text, and counts its layouts.
class Caption : public View {
public:
    using View::View;
    int layouts { 0 };
    LabelPtr label = make<Label>();
    void layoutSubviews() override
    {
        ++layouts;
        // Measuring with a zero size gives the text's natural size, so the label's width follows
        // its text.
        label->setFrame({ { 0, 0 }, label->sizeThatFits({ 0, 0 }) });
    }
};

class PaintLaysOutFirstTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window->setHidden(false);
        caption->addSubview(caption->label);
        caption->label->setFont(Font::systemFont(20));
        caption->label->setText("新闻");
        window->addSubview(caption);
        paint();
        caption->layouts = 0;
    }

    void paint() { painter.paint(*window, surface); }

    // Whether any pixel in the row band y0..y1 (points) right of x (points) is not white.
    bool inkRightOf(double x, double y0, double y1) const
    {
        // Points become pixels by the painter's scale of 2, so y0 = 0 and y1 = 40 scan pixel rows
        // 0 to 79. A pixel whose low 24 bits are not all set counts as ink, whatever its top byte.
        for (int py = static_cast<int>(y0 * 2); py < static_cast<int>(y1 * 2); ++py)
            for (int px = static_cast<int>(x * 2); px < surface.width(); ++px)
                if ((surface.pixel(px, py) & 0xFFFFFFu) != 0xFFFFFFu)
                    return true;
        return false;
    }

    std::shared_ptr<Window> window = make<Window>(Rect { 0, 0, 320, 100 });
    std::shared_ptr<Caption> caption = make<Caption>(Rect { 0, 0, 320, 40 });
    render::Surface surface { 640, 200 };
    render::Painter painter { 2 };
};

TEST_F(PaintLaysOutFirstTest, AChangedTextLaysOutOnceBeforeTheNextPaint)
{
    const Rect shortFrame = caption->label->frame();
    ASSERT_GT(shortFrame.width(), 0);
    EXPECT_FALSE(inkRightOf(shortFrame.maxX() + 2, 0, 40));

    // Three changes come before one paint, and together they must cost a single layout.
    caption->label->setText("校园新闻");
    caption->label->setText("校园新闻与通知公告");
    caption->label->setTextColor(Color::blue());
    EXPECT_EQ(caption->layouts, 0) << "changes only mark";
    EXPECT_EQ(caption->label->frame(), shortFrame);

    const auto before = View::layoutCounts();
    paint();
    EXPECT_EQ(caption->layouts, 1);
    // View::layoutCounts is static, so the check is taken relative to the count read just before
    // the paint.
    EXPECT_EQ(View::layoutCounts().passes, before.passes + 1);
    EXPECT_GT(caption->label->frame().width(), shortFrame.width());
    EXPECT_TRUE(inkRightOf(shortFrame.maxX() + 2, 0, 40)) << "the longer text is what was painted";
    EXPECT_FALSE(window->subtreeNeedsDisplay());

    paint();
    EXPECT_EQ(caption->layouts, 1) << "nothing changed since";
}

TEST_F(PaintLaysOutFirstTest, APaintClearsTheMarksForDisplay)
{
    EXPECT_FALSE(window->subtreeNeedsDisplay());
    caption->label->setTextColor(Color::red());
    EXPECT_TRUE(caption->label->needsDisplay());
    EXPECT_TRUE(window->subtreeNeedsDisplay());
    EXPECT_FALSE(window->subtreeNeedsLayout()) << "a colour changes no sizes";
    paint();
    EXPECT_FALSE(caption->label->needsDisplay());
    EXPECT_FALSE(window->subtreeNeedsDisplay());
}

} // namespace

// Text paints only inside its own rect, whatever its line-break mode.

#include "Platform/Render/Painter.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/Render/TextPainter.h"
#include "Platform/UI/Text/TextLayout.h"
#include "Tests/Support/PlatformTest.h"

namespace {

// A view that paints one text item of the test's.
class OneTextView : public ui::View {
public:
    using View::View;
    // The single text item draw adds to the list; each test fills its fields before painting.
    ui::DrawText text;
    void draw(ui::DrawList& list) const override { list.add(text); }
};

struct InkCount {
    int inside { 0 };
    int outside { 0 };
};

// Scans every surface pixel and counts ink inside and outside rect; any pixel whose byte at bits
// 16–23 is 160 or less counts as ink, so the white background and faint pixels above that are
// skipped.
InkCount inkAround(const render::Surface& surface, const ui::Rect& rect)
{
    InkCount ink;
    for (int y = 0; y < surface.height(); ++y) {
        for (int x = 0; x < surface.width(); ++x) {
            if (((surface.pixel(x, y) >> 16) & 0xFF) > 160)
                continue;
            // The test is half-open, so maxX and maxY lie outside and a zero-width or zero-height
            // rect has no inside pixels at all.
            const bool in = x >= rect.x() && x < rect.maxX() && y >= rect.y() && y < rect.maxY();
            ++(in ? ink.inside : ink.outside);
        }
    }
    return ink;
}

class TextBoundsTest : public testsupport::PlatformTest {};

TEST_F(TextBoundsTest, TextPaintsNothingOutsideItsRect)
{
    struct Case {
        const char* what;
        ui::Rect rect;
        int lines;
        ui::LineBreakMode mode;
        bool inks;
    };
    // The two zero-size cases expect no ink anywhere, the rest ink only inside; the rect of height
    // 8 is lower than a 16-point line, so that line must be cut at the rect rather than drawn
    // whole.
    const Case cases[] = {
        { "a zero-width title beside its picture", { 60, 10, 0, 20 }, 1, ui::LineBreakMode::TruncateMiddle, false },
        { "a zero-height text", { 60, 10, 80, 0 }, 1, ui::LineBreakMode::TruncateTail, false },
        { "one clipped line", { 60, 10, 30, 20 }, 1, ui::LineBreakMode::Clip, true },
        { "one truncated line", { 60, 10, 40, 20 }, 1, ui::LineBreakMode::TruncateTail, true },
        { "wrapped lines in a frame lower than a line", { 60, 10, 40, 8 }, 0, ui::LineBreakMode::WordWrap, true },
        { "wrapped characters", { 60, 10, 40, 30 }, 0, ui::LineBreakMode::CharWrap, true },
    };
    for (const auto& c : cases) {
        // A fresh view and surface per case, so no ink carries over from an earlier case.
        auto root = std::make_shared<OneTextView>(ui::Rect { 0, 0, 200, 60 });
        root->setBackgroundColor(ui::Color::white());
        root->text.text = "照片照片照片照片照片";
        root->text.font = ui::Font::systemFont(16);
        root->text.rect = c.rect;
        root->text.numberOfLines = c.lines;
        root->text.lineBreakMode = c.mode;
        render::Surface surface(200, 60);
        // Scale 1, so surface pixels and rect points coincide and inkAround can compare them
        // directly.
        render::Painter(1).paint(*root, surface);
        const InkCount ink = inkAround(surface, c.rect);
        EXPECT_EQ(ink.outside, 0) << c.what;
        EXPECT_EQ(ink.inside > 0, c.inks) << c.what;
    }
}

TEST_F(TextBoundsTest, EachLineTakesTheAlignmentOfItsText)
{
    // Two short lines, centred and right-aligned in a wide rect: no ink at the left.
    for (const auto alignment : { ui::TextAlignment::Center, ui::TextAlignment::Right }) {
        auto root = std::make_shared<OneTextView>(ui::Rect { 0, 0, 200, 60 });
        root->setBackgroundColor(ui::Color::white());
        root->text.text = "照片\n照片";
        root->text.font = ui::Font::systemFont(16);
        root->text.rect = { 0, 0, 200, 60 };
        root->text.numberOfLines = 0;
        root->text.lineBreakMode = ui::LineBreakMode::WordWrap;
        root->text.alignment = alignment;
        render::Surface surface(200, 60);
        render::Painter(1).paint(*root, surface);
        // The left 60 points must stay blank: two glyphs of a 16-point font are far narrower than
        // the 140 points to their right, so centred or right-aligned lines start past x 60; the
        // next check makes sure something was painted at all.
        EXPECT_EQ(inkAround(surface, { 0, 0, 60, 60 }).inside, 0) << static_cast<int>(alignment);
        EXPECT_GT(inkAround(surface, { 60, 0, 140, 60 }).inside, 0) << static_cast<int>(alignment);
    }
}

TEST_F(TextBoundsTest, AFewLinesOfManyFillTheirRectAndSayWhatTheyLeaveOut)
{
    // Twelve short lines, two of them in a rect of their measured height and centred in it, as a label does.
    std::string twelve = "第1行";
    // The first line is added before the loop, so each later one is joined with a newline and no
    // line starts with a break.
    for (int line = 2; line <= 12; ++line)
        twelve += "\n第" + std::to_string(line) + "行";
    struct Case {
        ui::LineBreakMode mode;
        bool ellipsized;
        bool linesLeftOut;
    };
    // The truncating modes should end the second line with an ellipsis, while word wrap stops at
    // two whole lines and reports that more were left out.
    for (const Case c : { Case { ui::LineBreakMode::TruncateTail, true, false }, Case { ui::LineBreakMode::TruncateMiddle, true, false },
                          Case { ui::LineBreakMode::WordWrap, false, true } }) {
        ui::DrawText text;
        text.text = twelve;
        text.font = ui::Font::systemFont(14);
        text.numberOfLines = 2;
        text.lineBreakMode = c.mode;
        text.centerVertically = true;
        // Measured at the rect's width of 200 with the same two-line limit and mode, so the rect
        // is exactly as high as the two lines the fit should produce.
        const ui::Size size = ui::measureText(text.text, text.font, { 200, 0 }, 2, c.mode);
        text.rect = { 10, 20, 200, size.height };
        // fit lays the text out without painting and reports the line count, whether an ellipsis
        // was added, whether lines were dropped and the logical rect the lines take.
        const render::TextPainter::Fit fit = render::TextPainter().fit(text);
        EXPECT_EQ(fit.lines, 2) << static_cast<int>(c.mode);
        EXPECT_EQ(fit.ellipsized, c.ellipsized) << static_cast<int>(c.mode);
        EXPECT_EQ(fit.linesLeftOut, c.linesLeftOut) << static_cast<int>(c.mode);
        // With centerVertically and a rect of the measured height, the lines should fill the rect
        // exactly: top at y 20, bottom at its maxY.
        EXPECT_NEAR(fit.logical.y(), 20, 0.5) << static_cast<int>(c.mode) << ": the first line at the top, whole";
        EXPECT_NEAR(fit.logical.maxY(), text.rect.maxY(), 1) << static_cast<int>(c.mode) << ": the last at the bottom, whole";
    }
}

} // namespace

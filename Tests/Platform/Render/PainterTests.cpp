/*
 * Tests the software painter by painting small view trees into surfaces and reading pixels back at
 * chosen points. box makes a plain coloured view. ListView adds whatever draw items a test gives
 * it, so text and images can be painted directly. Colour checks allow a small tolerance for
 * blending and antialiasing. The tests cover clipping, corner radius, alpha groups, hidden views,
 * transforms, borders, layer animations, text, images, placement and PNG snapshots.
 */
#include "Platform/Render/ImagePainter.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/Media/Image.h"
#include "Tests/Support/PlatformTest.h"

#include <cstdlib>

namespace {

using ui::Color;
using ui::Rect;

// A view that lists whatever the test gives it.
class ListView : public ui::View {
public:
    using View::View;
    std::vector<ui::DrawItem> items;
    void draw(ui::DrawList& list) const override
    {
        for (const auto& item : items)
            list.add(item);
    }
};

struct Rgb {
    int r, g, b;
};

// Truncation picks the pixel that holds the point: at scale 2, point (5.5, 90) reads pixel (11,
// 180). Red sits in bits 16 to 23, green in 8 to 15 and blue in the low byte.
Rgb rgbAt(const render::Surface& s, double x, double y, double scale)
{
    const uint32_t p = s.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
    return { static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF) };
}

std::shared_ptr<ui::View> box(const Rect& frame, Color color)
{
    auto view = std::make_shared<ui::View>(frame);
    view->setBackgroundColor(color);
    return view;
}

class PainterTest : public testsupport::PlatformTest {};

TEST_F(PainterTest, PaintsTheTreeWithItsAppearance)
{
    auto root = box({ 0, 0, 100, 100 }, Color::blue());

    auto clipping = box({ 10, 10, 30, 30 }, Color::red());
    clipping->setClipsToBounds(true);
    clipping->addSubview(box({ 20, 20, 30, 30 }, Color::green()));
    root->addSubview(clipping);

    auto round = box({ 50, 10, 40, 40 }, Color::red());
    round->layer().setCornerRadius(20);
    root->addSubview(round);

    auto translucent = box({ 10, 60, 20, 20 }, Color::white());
    translucent->setAlpha(0.5);
    root->addSubview(translucent);

    auto hidden = box({ 40, 60, 20, 20 }, Color::black());
    hidden->setHidden(true);
    root->addSubview(hidden);

    auto faint = box({ 40, 85, 10, 10 }, Color::black());
    faint->setAlpha(0.005);
    root->addSubview(faint);

    auto scaled = box({ 70, 60, 20, 20 }, Color::green());
    scaled->setTransform(ui::Transform::scale(0.5));
    root->addSubview(scaled);

    auto bordered = box({ 5, 85, 30, 12 }, Color::white());
    bordered->layer().setBorderWidth(2);
    bordered->layer().setBorderColor(Color::black());
    root->addSubview(bordered);

    // The same probes run at scales 1 and 2, so the positions in points must not depend on pixel
    // density.
    for (double scale : { 1.0, 2.0 }) {
        render::Surface surface(static_cast<int>(100 * scale), static_cast<int>(100 * scale));
        render::Painter(scale).paint(*root, surface);
        struct Probe {
            const char* what;
            double x, y;
            Rgb expected;
        };
        // Worked positions. The green child lies 20 points into its parent at 10..40, so it covers
        // 30..60 and is clipped at 40: (35,35) is green, (45,45) blue. The round view spans 50..90
        // with radius 20, a circle, so (51,11) falls outside it. Half-alpha white over blue gives
        // 255 × 0.5 ≈ 127 red and green. The 0.5 scale shrinks 70..90 about 80 to 75..85, so
        // (72,62) is outside and (76,66) inside. The 2-point border covers x 5..7.
        const Probe probes[] = {
            { "root background", 5, 5, { 0, 0, 255 } },
            { "clipping view", 15, 15, { 255, 0, 0 } },
            { "child inside the clip", 35, 35, { 0, 255, 0 } },
            { "child outside the clip", 45, 45, { 0, 0, 255 } },
            { "rounded corner cut away", 51, 11, { 0, 0, 255 } },
            { "rounded view middle", 70, 30, { 255, 0, 0 } },
            { "rounded view edge middle", 51, 30, { 255, 0, 0 } },
            { "half alpha white over blue", 20, 70, { 127, 127, 255 } },
            { "hidden view absent", 50, 70, { 0, 0, 255 } },
            { "near-zero alpha absent", 45, 90, { 0, 0, 255 } },
            { "scaled view shrunk about its centre", 72, 62, { 0, 0, 255 } },
            { "scaled view centre", 80, 70, { 0, 255, 0 } },
            { "scaled view inner edge", 76, 66, { 0, 255, 0 } },
            { "border", 5.5, 90, { 0, 0, 0 } },
            { "inside the border", 20, 91, { 255, 255, 255 } },
        };
        for (const auto& p : probes) {
            const Rgb got = rgbAt(surface, p.x, p.y, scale);
            EXPECT_NEAR(got.r, p.expected.r, 2) << p.what << " @" << scale;
            EXPECT_NEAR(got.g, p.expected.g, 2) << p.what << " @" << scale;
            EXPECT_NEAR(got.b, p.expected.b, 2) << p.what << " @" << scale;
        }
    }
}

TEST_F(PainterTest, AClippingViewInsideAClippingViewShowsOnlyWhereBothDo)
{
    // A list wider and taller than the clipping panel it lies in, as a table
    // in a pop-up: nothing of it shows outside the panel.
    auto root = box({ 0, 0, 60, 60 }, Color::white());
    auto panel = box({ 10, 10, 30, 30 }, Color::blue());
    panel->setClipsToBounds(true);
    // The list sits 10 points into the panel, so it spans 10..55 by 20..65 in root points. Both
    // clips leave only 10..40 by 20..40 green.
    auto list = box({ 0, 10, 45, 45 }, Color::red());
    list->setClipsToBounds(true);
    list->addSubview(box({ 0, 0, 45, 45 }, Color::green()));
    panel->addSubview(list);
    root->addSubview(panel);
    render::Surface surface(60, 60);
    render::Painter(1).paint(*root, surface);
    struct Probe {
        const char* what;
        double x, y;
        Rgb expected;
    } const probes[] = {
        { "panel above the list", 20, 15, { 0, 0, 255 } },
        { "list inside the panel", 20, 30, { 0, 255, 0 } },
        { "right of the panel", 50, 30, { 255, 255, 255 } },
        { "below the panel", 20, 50, { 255, 255, 255 } },
    };
    for (const auto& p : probes) {
        const Rgb got = rgbAt(surface, p.x, p.y, 1);
        EXPECT_NEAR(got.r, p.expected.r, 2) << p.what;
        EXPECT_NEAR(got.g, p.expected.g, 2) << p.what;
        EXPECT_NEAR(got.b, p.expected.b, 2) << p.what;
    }
}

TEST_F(PainterTest, AlphaAppliesToAViewAndItsChildrenAsOneGroup)
{
    auto root = box({ 0, 0, 40, 40 }, Color::white());
    auto parent = box({ 0, 0, 40, 40 }, Color::black());
    parent->setAlpha(0.5);
    parent->addSubview(box({ 0, 0, 20, 40 }, Color::black()));
    root->addSubview(parent);
    render::Surface surface(40, 40);
    render::Painter(1).paint(*root, surface);
    // Two stacked blacks in one group still show as one half-black.
    EXPECT_NEAR(rgbAt(surface, 10, 10, 1).r, 127, 2);
    EXPECT_NEAR(rgbAt(surface, 30, 10, 1).r, 127, 2);
}

TEST_F(PainterTest, LayerAnimationsShowAtThePaintsTimeAndLeaveTheModelAlone)
{
    auto root = box({ 0, 0, 100, 100 }, Color::white());
    auto bar = box({ 10, 45, 80, 10 }, Color::black());
    root->addSubview(bar);
    auto turn = ui::BasicAnimation::withKeyPath("transform.rotation");
    turn.toValue = 3.14159265358979 / 2;
    turn.duration = 2;
    bar->layer().addAnimation(turn, "turn");
    auto fade = ui::BasicAnimation::withKeyPath("opacity");
    fade.fromValue = 1;
    fade.toValue = 0;
    fade.duration = 2;
    auto faded = box({ 0, 0, 10, 10 }, Color::black());
    root->addSubview(faded);
    faded->layer().addAnimation(fade, "fade");

    render::Surface surface(100, 100);
    render::Painter painter(1);
    // 1.999 s into a 2 s animation, the bar has nearly finished its quarter turn about its centre
    // (50,50). It now covers x 45..55 and y 10..90, so (15,50) is white and (50,15) black. The
    // fade is near 0 there, which leaves (5,5) white.
    advance(1.999);
    EXPECT_TRUE(render::Painter::hasRunningLayerAnimation(*root, loop().now()));
    painter.paint(*root, surface);
    EXPECT_EQ(rgbAt(surface, 15, 50, 1).r, 255) << "the bar stands upright near the end of its turn";
    EXPECT_EQ(rgbAt(surface, 50, 15, 1).r, 0);
    EXPECT_EQ(rgbAt(surface, 5, 5, 1).r, 255) << "faded out";
    EXPECT_EQ(bar->transform().rotation, 0) << "the model never turns";

    // At 2.999 s both animations are over, so the painter shows the model again: the flat bar and
    // the opaque black square.
    advance(1);
    EXPECT_FALSE(render::Painter::hasRunningLayerAnimation(*root, loop().now()));
    painter.paint(*root, surface);
    EXPECT_EQ(rgbAt(surface, 15, 50, 1).r, 0) << "back to the model once the animation is over";
    EXPECT_EQ(rgbAt(surface, 5, 5, 1).r, 0);
}

TEST_F(PainterTest, ChineseTextUsesACjkFontAndLeavesInk)
{
    ui::DrawText text;
    text.text = "校园生活 欢迎使用";
    text.font = ui::Font::systemFont(16);
    text.color = Color::black();
    text.rect = { 4, 4, 200, 30 };

    render::TextPainter painter;
    // A count of 0 means the font chosen for the text has every glyph it needs.
    EXPECT_EQ(painter.unknownGlyphCount(text), 0);

    auto root = std::make_shared<ListView>(Rect { 0, 0, 210, 40 });
    root->setBackgroundColor(Color::white());
    root->items.push_back(text);
    render::Surface surface(420, 80);
    render::Painter(2).paint(*root, surface);
    int inked = 0;
    // Counts as ink any pixel on the whole 420×80 surface whose red is below 100.
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            if (((surface.pixel(x, y) >> 16) & 0xFF) < 100)
                ++inked;
    // Eight glyphs of 32 pixels square leave far more ink than eight outlined boxes would.
    EXPECT_GT(inked, 800);
}

TEST_F(PainterTest, AMissingPictureIsAGreyTile)
{
    auto root = std::make_shared<ListView>(Rect { 0, 0, 60, 60 });
    root->setBackgroundColor(Color::white());
    root->items.push_back(ui::DrawImage { media::Image::named("no_such_picture"), { 10, 10, 40, 40 } });
    render::Surface surface(60, 60);
    render::Painter(1).paint(*root, surface);
    // The missing picture still draws as a tile of equal channels near 199, filling its rect,
    // while (5,5) outside it stays white.
    const Rgb corner = rgbAt(surface, 12, 12, 1);
    EXPECT_NEAR(corner.r, 199, 3);
    EXPECT_EQ(corner.r, corner.g);
    EXPECT_EQ(corner.g, corner.b);
    EXPECT_EQ(rgbAt(surface, 5, 5, 1).r, 255);
}

TEST_F(PainterTest, PicturesAndPatterns)
{
    // Left half red, right half blue, 4×2 pixels at scale 2: 2×1 points.
    auto picture = media::Image::fromPixels(4, 2, 2, { 0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu,
                                                       0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu });
    auto root = std::make_shared<ListView>(Rect { 0, 0, 100, 40 });
    root->setBackgroundColor(Color::white());
    root->items.push_back(ui::DrawImage { picture, { 0, 0, 40, 20 } });
    auto patterned = std::make_shared<ui::View>(Rect { 50, 0, 40, 20 });
    patterned->setBackgroundPattern(picture);
    root->addSubview(patterned);
    render::Surface surface(100, 40);
    // The drawn image stretches from 2 to 40 points wide, so its red half covers 0..20 and its
    // blue half 20..40. The pattern is tiled at the image's own size instead.
    render::Painter(1).paint(*root, surface);
    EXPECT_EQ(rgbAt(surface, 5, 10, 1).r, 255);
    EXPECT_EQ(rgbAt(surface, 35, 10, 1).b, 255);
    // The pattern repeats every 2 points: red at 50, blue at 51, red at 52.
    EXPECT_EQ(rgbAt(surface, 50, 5, 1).r, 255);
    EXPECT_EQ(rgbAt(surface, 51, 5, 1).b, 255);
    EXPECT_EQ(rgbAt(surface, 52, 5, 1).r, 255);
}

TEST_F(PainterTest, AStretchablePictureKeepsItsCaps)
{
    constexpr uint32_t R = 0xFFFF0000u, G = 0xFF00FF00u, B = 0xFF0000FFu;
    // Caps of 1 on every side keep the 1-pixel corners (R) and edges (G) at their size, while the
    // centre (B) stretches. At 30×30, pixels 0 and 29 are caps and pixels 1..28 the stretched
    // part, so (5,5) is already blue.
    auto picture = media::Image::fromPixels(3, 3, 1, { R, G, R, G, B, G, R, G, R })->resizable({ 1, 1, 1, 1 });
    auto root = std::make_shared<ListView>(Rect { 0, 0, 30, 30 });
    root->items.push_back(ui::DrawImage { picture, { 0, 0, 30, 30 } });
    render::Surface surface(30, 30);
    render::Painter(1).paint(*root, surface);
    EXPECT_EQ(surface.pixel(0, 0), R);
    EXPECT_EQ(surface.pixel(29, 29), R);
    EXPECT_EQ(surface.pixel(15, 0), G);
    EXPECT_EQ(surface.pixel(0, 15), G);
    EXPECT_EQ(surface.pixel(15, 15), B);
    EXPECT_EQ(surface.pixel(5, 5), B);
}

TEST(ImagePlacement, ContentModes)
{
    using ui::ContentMode;
    const Rect rect { 0, 0, 100, 50 };
    const ui::Size size { 20, 10 };
    struct Case {
        ContentMode mode;
        Rect expected;
    };
    // For 20×10 in 100×50 the aspect matches, so Fit fills the rect. Center offsets by (100 − 20)
    // / 2 = 40 and (50 − 10) / 2 = 20, Bottom puts y at 50 − 10 = 40, and Right puts x at 80.
    const Case cases[] = {
        { ContentMode::ScaleToFill, { 0, 0, 100, 50 } },
        { ContentMode::ScaleAspectFit, { 0, 0, 100, 50 } },
        { ContentMode::Center, { 40, 20, 20, 10 } },
        { ContentMode::TopLeft, { 0, 0, 20, 10 } },
        { ContentMode::Bottom, { 40, 40, 20, 10 } },
        { ContentMode::Right, { 80, 20, 20, 10 } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(render::placeImage(size, rect, static_cast<int>(c.mode)), c.expected) << static_cast<int>(c.mode);
    // A 10×10 square fits at a scale of min(10, 5) = 5, giving 50×50 centred at x 25. Fill takes
    // max(10, 5) = 10, giving 100×100 centred at y −25.
    EXPECT_EQ(render::placeImage({ 10, 10 }, rect, static_cast<int>(ContentMode::ScaleAspectFit)), (Rect { 25, 0, 50, 50 }));
    EXPECT_EQ(render::placeImage({ 10, 10 }, rect, static_cast<int>(ContentMode::ScaleAspectFill)), (Rect { 0, -25, 100, 100 }));
}

TEST_F(PainterTest, SnapshotWritesAPngOfTheViewAtTheScreenScale)
{
    auto root = box({ 0, 0, 30, 20 }, Color::red());
    const auto path = dataDir() / "shot.png";
    ASSERT_TRUE(render::snapshotPng(*root, path));
    auto bytes = render::snapshotPngBytes(*root);
    ASSERT_TRUE(bytes);
    auto image = media::Image::fromData(*bytes);
    ASSERT_TRUE(image);
    // The 30×20 view gives a 60×40 PNG, so the snapshot scale here is 2. Its first pixel reads
    // back as opaque red.
    EXPECT_EQ(image->pixelWidth(), 60);
    EXPECT_EQ(image->pixelHeight(), 40);
    EXPECT_EQ(image->pixels()[0], 0xFFFF0000u);
    EXPECT_TRUE(std::filesystem::file_size(path) > 0);
}

} // namespace

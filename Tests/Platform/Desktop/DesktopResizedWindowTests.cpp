#include "Platform/Desktop/DesktopWindowCanvas.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Text/TextField.h"
#include "Tests/Platform/Desktop/DesktopWindowTest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// A window given another shape than the screen's, by a window manager or by
// the person, in SDL's window pixels; its bars lie on these two sides.
enum class BarSides { LeftAndRight, TopAndBottom };

struct WindowShape {
    const char* name;
    int width;
    int height;
    BarSides bars;
};

const WindowShape kShapes[] = {
    { "wider than the screen, 700 × 800", 700, 800, BarSides::LeftAndRight },
    { "taller than the screen, 480 × 1000", 480, 1000, BarSides::TopAndBottom },
};

// Colours the scene's views are painted in (ARGB), to find them in the frame.
constexpr uint32_t kNavigationBarArgb = 0xFFFF0000u;
constexpr uint32_t kBackButtonArgb = 0xFF0000FFu;
constexpr uint32_t kSendButtonArgb = 0xFF00FF00u;
constexpr uint32_t kFieldArgb = 0xFFFFFF00u;
constexpr uint32_t kListArgb = 0xFFFF00FFu;

// Pixel boxes of the painted frame, edges included: right and bottom are the
// last pixels in.
struct PixelBox {
    int left { 0 };
    int top { 0 };
    int right { -1 };
    int bottom { -1 };
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
    double midX() const { return (left + right) / 2.0; }
    double midY() const { return (top + bottom) / 2.0; }
};

// The box of the frame's pixels that are (or, with `other`, are not) of one colour.
std::optional<PixelBox> boxOf(const render::Surface& frame, uint32_t argb, bool other = false)
{
    std::optional<PixelBox> box;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            if ((frame.pixel(x, y) == argb) == other)
                continue;
            if (!box)
                box = PixelBox { x, y, x, y };
            box->left = std::min(box->left, x);
            box->right = std::max(box->right, x);
            box->top = std::min(box->top, y);
            box->bottom = std::max(box->bottom, y);
        }
    return box;
}

// The screen's root view, which hears every touch that reaches a plain view of the screen.
class TouchedRoot : public ui::View {
public:
    using ui::View::View;
    int touches { 0 };
    void touchesBegan(const ui::Touch&) override { ++touches; }
};

class TouchedScreen : public ui::ViewController {
public:
    void loadView() override
    {
        root = ui::make<TouchedRoot>(ui::Screen::main().bounds());
        root->setBackgroundColor(ui::Color::gray());
        setView(root);
    }
    std::shared_ptr<TouchedRoot> root;
};

struct EdgeButtonPresses : ui::Lifetime {
    int count { 0 };
    void pressed() { ++count; }
};

// A screen with something along each edge: a navigation bar across the top
// with a back button at its left end, a field, a list down to the bottom and
// a send button in the bottom right corner over it; a view hangs past the
// right edge, as a screen sliding out does, and the list past the bottom.
class DesktopResizedWindowTest : public desktoptest::DesktopWindowTest {
protected:
    void SetUp() override
    {
        DesktopWindowTest::SetUp();
        screen = std::make_shared<TouchedScreen>();
        showWindow(screen);
        auto navigationBar = ui::make<ui::View>(ui::Rect { 0, 0, 320, 64 });
        navigationBar->setBackgroundColor(ui::Color::red());
        rootView().addSubview(navigationBar);
        backButton = button({ 0, 20, 44, 44 }, ui::Color::blue(), backPresses);
        navigationBar->addSubview(backButton);
        field = ui::make<ui::TextField>(ui::Rect { 20, 100, 280, 40 });
        field->setBackgroundColor(ui::Color::rgba(1, 1, 0));
        rootView().addSubview(field);
        auto overhang = ui::make<ui::View>(ui::Rect { 300, 200, 100, 60 });
        overhang->setBackgroundColor(ui::Color::rgba(0, 1, 1));
        rootView().addSubview(overhang);
        list = ui::make<ui::ScrollView>(ui::Rect { 0, 300, 320, 300 });
        list->setBackgroundColor(ui::Color::rgba(1, 0, 1));
        list->setContentSize({ 320, 2000 });
        rootView().addSubview(list);
        rootView().addSubview(button({ 250, 528, 70, 40 }, ui::Color::green(), sendPresses));
    }
    void TearDown() override
    {
        field->resignFirstResponder();
        DesktopWindowTest::TearDown();
    }

    std::shared_ptr<ui::Button> button(const ui::Rect& frame, ui::Color color, EdgeButtonPresses& presses)
    {
        auto made = ui::make<ui::Button>(frame);
        made->setBackgroundColor(color);
        made->addTarget(&presses, &EdgeButtonPresses::pressed, ui::ControlEvents::TouchUpInside);
        return made;
    }

    // The window manager's resize, as SDL reports it.
    bool resize(const WindowShape& shape)
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        event.window.data1 = shape.width;
        event.window.data2 = shape.height;
        return send(event);
    }
    // What the desktop window shows now.
    const render::Surface& frame() { return canvas.paint(window.get(), events.placement()); }
    // The box of a colour in the frame; fails the test when it is not painted.
    PixelBox painted(uint32_t argb, const char* what)
    {
        const auto box = boxOf(frame(), argb);
        EXPECT_TRUE(box) << what << " is painted";
        return box.value_or(PixelBox {});
    }
    // The screen in the frame: all that is not bar.
    PixelBox screenInFrame() { return boxOf(frame(), desktop::kBarArgb, true).value_or(PixelBox {}); }

    // The left button pressed and let go at a pixel of the window; whether the press changed anything.
    bool clickPixel(double x, double y)
    {
        const bool pressed = send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONDOWN, { x, y }, 1));
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONUP, { x, y }, 1));
        return pressed;
    }
    // One click of the wheel down, at a pixel of the window; whether it changed anything.
    bool wheelDownAtPixel(double x, double y) { return send(sdlevents::wheelAt({ x, y }, 0, -1, 1)); }

    std::shared_ptr<TouchedScreen> screen;
    std::shared_ptr<ui::Button> backButton;
    std::shared_ptr<ui::TextField> field;
    std::shared_ptr<ui::ScrollView> list;
    EdgeButtonPresses backPresses;
    EdgeButtonPresses sendPresses;
    desktop::DesktopWindowCanvas canvas;
};

// The navigation bar keeps the screen's proportions (320 : 64 is 5); the
// screen is as large as the window lets it be, centred, and what lies beside
// it is one plain colour, a view hanging past the edge included.
TEST_F(DesktopResizedWindowTest, TheScreenIsPaintedAtOneScaleCentredBetweenPlainBars)
{
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        EXPECT_TRUE(resize(shape)) << "the frame paints the screen anew";
        ASSERT_EQ(frame().width(), shape.width);
        ASSERT_EQ(frame().height(), shape.height);

        const PixelBox bar = painted(kNavigationBarArgb, "the navigation bar");
        EXPECT_NEAR(static_cast<double>(bar.width()) / bar.height(), 320.0 / 64, 0.1);
        const PixelBox shown = screenInFrame();
        EXPECT_NEAR(static_cast<double>(shown.width()) / shown.height(), 320.0 / 568, 0.005);
        const int leftBar = shown.left, rightBar = shape.width - 1 - shown.right;
        const int topBar = shown.top, bottomBar = shape.height - 1 - shown.bottom;
        EXPECT_LE(std::abs(leftBar - rightBar), 1) << "centred across";
        EXPECT_LE(std::abs(topBar - bottomBar), 1) << "centred up and down";
        if (shape.bars == BarSides::LeftAndRight) {
            EXPECT_EQ(topBar + bottomBar, 0) << "as tall as the window";
            EXPECT_GT(leftBar, 100);
        } else {
            EXPECT_EQ(leftBar + rightBar, 0) << "as wide as the window";
            EXPECT_GT(topBar, 50);
        }
    }
}

// A click just inside the screen's edge reaches the button painted there; one
// just outside, on the bar, reaches no view at all.
TEST_F(DesktopResizedWindowTest, AClickByAnEdgeReachesWhatIsPaintedThereAndOneOnABarReachesNoView)
{
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        resize(shape);
        const PixelBox shown = screenInFrame();
        const PixelBox backBox = painted(kBackButtonArgb, "the back button");
        const PixelBox sendBox = painted(kSendButtonArgb, "the send button");
        backPresses.count = sendPresses.count = screen->root->touches = 0;

        clickPixel(shown.left + 2, backBox.midY());
        EXPECT_EQ(backPresses.count, 1) << "the back button at the left edge";
        clickPixel(shown.right - 2, shown.bottom - 2);
        EXPECT_EQ(sendPresses.count, 1) << "the send button in the bottom right corner";

        // The bar's pixels nearest the two buttons.
        const bool sideBars = shape.bars == BarSides::LeftAndRight;
        const double besideBack[2] = { sideBars ? shown.left - 3.0 : backBox.midX(),
                                       sideBars ? backBox.midY() : shown.top - 3.0 };
        const double besideSend[2] = { sideBars ? shown.right + 3.0 : sendBox.midX(),
                                       sideBars ? sendBox.midY() : shown.bottom + 3.0 };
        EXPECT_FALSE(clickPixel(besideBack[0], besideBack[1])) << "the bar beside the back button";
        EXPECT_FALSE(clickPixel(besideSend[0], besideSend[1])) << "the bar beside the send button";
        EXPECT_EQ(backPresses.count, 1);
        EXPECT_EQ(sendPresses.count, 1);
        EXPECT_EQ(screen->root->touches, 0) << "no plain view of the screen was touched";
    }
}

// The wheel turns the list painted under the pointer, right by the screen's
// edge; over the bar beside it, it turns nothing.
TEST_F(DesktopResizedWindowTest, TheWheelByAnEdgeTurnsTheListPaintedThereAndOnABarNothing)
{
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        resize(shape);
        list->setContentOffset({ 0, 0 });
        const PixelBox shown = screenInFrame();
        const PixelBox listBox = painted(kListArgb, "the list");

        const bool sideBars = shape.bars == BarSides::LeftAndRight;
        const double inside[2] = { sideBars ? shown.left + 2.0 : listBox.midX(),
                                   sideBars ? listBox.midY() : shown.bottom - 2.0 };
        const double onBar[2] = { sideBars ? shown.left - 3.0 : inside[0], sideBars ? inside[1] : shown.bottom + 3.0 };
        EXPECT_TRUE(wheelDownAtPixel(inside[0], inside[1]));
        EXPECT_EQ(list->contentOffset().y, ui::ScrollView::kWheelStepPoints);
        EXPECT_FALSE(wheelDownAtPixel(onBar[0], onBar[1]));
        EXPECT_EQ(list->contentOffset().y, ui::ScrollView::kWheelStepPoints);
    }
}

// The input method's candidates show over the field as it is painted.
TEST_F(DesktopResizedWindowTest, TheInputMethodIsToldWhereTheEditedFieldIsPainted)
{
    for (const auto& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        field->resignFirstResponder();
        resize(shape);
        const PixelBox fieldBox = painted(kFieldArgb, "the field");
        clickPixel(fieldBox.midX(), fieldBox.midY());
        ASSERT_TRUE(field->isFirstResponder());

        const auto told = events.textInputRect();
        ASSERT_TRUE(told);
        EXPECT_NEAR(told->x(), fieldBox.left, 2);
        EXPECT_NEAR(told->y(), fieldBox.top, 2);
        EXPECT_NEAR(told->maxX(), fieldBox.right + 1, 2);
        EXPECT_NEAR(told->maxY(), fieldBox.bottom + 1, 2);
    }
}

} // namespace

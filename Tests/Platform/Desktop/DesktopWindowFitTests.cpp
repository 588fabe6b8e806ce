#include "Platform/Desktop/DesktopEvents.h"
#include "Platform/Desktop/WindowFit.h"
#include "Platform/UI/Controllers/ViewController.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <SDL.h>

#include <cmath>

namespace {

const ui::Screen kPhone { { 320, 568 }, 2 };

struct Display {
    const char* name;
    int usableWidth;
    int usableHeight;
};

// The window's size in pixels at a scale, as the window opens it.
int pixels(double points, double scale)
{
    return static_cast<int>(std::lround(points * scale));
}

TEST(DesktopWindowFit, TheWindowAndItsFrameFitTheDisplayAtNoMoreThanTheScreensScale)
{
    const Display displays[] = {
        { "a display with room for the screen at its scale", 2560, 1440 },
        { "1280 × 1024, shorter than the screen's 1,136 pixels", 1280, 1024 },
        { "a 1080-line display less a panel", 1920, 1040 },
        { "a 768-line laptop", 1366, 740 },
        { "a narrow display", 500, 1400 },
    };
    for (const auto& d : displays) {
        const double scale = desktop::fittedWindowScale(kPhone, d.usableWidth, d.usableHeight);
        EXPECT_LE(scale, kPhone.scale) << d.name;
        EXPECT_LE(pixels(kPhone.size.width, scale) + desktop::kWindowFramePixels, d.usableWidth) << d.name;
        EXPECT_LE(pixels(kPhone.size.height, scale) + desktop::kWindowFramePixels, d.usableHeight) << d.name;
    }
    EXPECT_EQ(desktop::fittedWindowScale(kPhone, 2560, 1440), kPhone.scale) << "no smaller than it need be";
}

class Presses {
public:
    int count { 0 };
    void press() { ++count; }
};

SDL_Event mouseButton(Uint32 type, int x, int y)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

class DesktopWindowFitTest : public testsupport::PlatformTest {
protected:
    // The key window with a send button along the screen's bottom edge, as a
    // reply bar's (points 250-310 × 532-562); its presses are counted.
    std::shared_ptr<Presses> showSendButton()
    {
        m_window = std::make_shared<ui::Window>(kPhone.bounds());
        m_window->setRootViewController(std::make_shared<ui::ViewController>());
        m_window->makeKeyAndVisible();
        auto presses = std::make_shared<Presses>();
        auto send = std::make_shared<ui::Button>(ui::Rect { 250, 532, 60, 30 });
        send->setTitle("发送");
        send->addTarget(presses, &Presses::press, ui::ControlEvents::TouchUpInside);
        m_window->rootViewController()->view()->addSubview(send);
        return presses;
    }

private:
    std::shared_ptr<ui::Window> m_window;
};

// A send button along the screen's bottom edge, as a reply bar's, clicked on a
// 1280 × 1024 display: where the window shows it, on the display, the click presses it.
TEST_F(DesktopWindowFitTest, AClickWhereTheFittedWindowShowsTheBottomButtonPressesIt)
{
    const auto presses = showSendButton();

    const int displayHeight = 1024;
    const double scale = desktop::fittedWindowScale(kPhone, 1280, displayHeight);
    const int x = pixels(280, scale), y = pixels(547, scale);
    ASSERT_LT(y, displayHeight - desktop::kWindowFramePixels) << "the button shows on the display";
    desktop::DesktopEvents events(scale);
    bool quit = false;
    EXPECT_TRUE(events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y), quit));
    EXPECT_TRUE(events.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y), quit));
    EXPECT_EQ(presses->count, 1);
}

// A window manager that gives the window another size than it asked for
// (a tiling one, say): the frame shows the screen at one scale, as wide as the
// 400-pixel window (1.25 pixels a point) and centred between bars above and
// below it (900 - 568 × 1.25 = 190 pixels, 95 each), and a click where the
// button shows presses it.
TEST_F(DesktopWindowFitTest, AfterTheWindowManagerResizesTheWindowAClickWhereTheButtonShowsPressesIt)
{
    const auto presses = showSendButton();

    desktop::DesktopEvents events(kPhone.scale);
    bool quit = false;
    SDL_Event resized {};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = 400;
    resized.window.data2 = 900;
    EXPECT_TRUE(events.handle(resized, quit)) << "the frame paints the screen anew";
    const int x = pixels(280, 1.25), y = 95 + pixels(547, 1.25);
    events.handle(mouseButton(SDL_MOUSEBUTTONDOWN, x, y), quit);
    events.handle(mouseButton(SDL_MOUSEBUTTONUP, x, y), quit);
    EXPECT_EQ(presses->count, 1);
}

} // namespace

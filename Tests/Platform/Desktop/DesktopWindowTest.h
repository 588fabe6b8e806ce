#pragma once
// A key window of 320 × 568 points shown at scale 2, with a plain screen at
// its root unless a test shows another, and the desktop's input handling
// that SDL's events go through, as the desktop program's window has them.

#include "Platform/Desktop/DesktopEvents.h"
#include "Platform/UI/Controllers/ViewController.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Platform/Desktop/SdlEvents.h"
#include "Tests/Support/PlatformTest.h"

#include <SDL.h>

#include <memory>

namespace desktoptest {

class DesktopWindowTest : public testsupport::PlatformTest {
public:
    // The screen's scale: SDL speaks in the window's pixels.
    static constexpr double kScale = 2;

protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        showWindow();
    }
    void TearDown() override
    {
        window.reset();
        PlatformTest::TearDown();
    }

    // A new window in place of the last, with this screen at its root, and
    // input handling as fresh (no button held, no part of a wheel click kept).
    void showWindow(std::shared_ptr<ui::ViewController> screen = std::make_shared<ui::ViewController>())
    {
        window.reset();
        window = std::make_shared<ui::Window>(ui::Rect { 0, 0, 320, 568 });
        window->setRootViewController(std::move(screen));
        window->makeKeyAndVisible();
        events = desktop::DesktopEvents(kScale);
    }
    ui::View& rootView() const { return *window->rootViewController()->view(); }

    // Returns whether the event changed anything on screen.
    bool send(const SDL_Event& event)
    {
        bool quit = false;
        return events.handle(event, quit);
    }
    // The left button pressed and let go at a point of the screen.
    void click(ui::Point at)
    {
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONDOWN, at, kScale));
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONUP, at, kScale));
    }
    // The left button pressed at one point, moved to another in steps and let go there.
    void drag(ui::Point from, ui::Point to, int steps = 10)
    {
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONDOWN, from, kScale));
        for (int i = 1; i <= steps; ++i) {
            const double f = static_cast<double>(i) / steps;
            send(sdlevents::mouseMotionAt({ from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f }, kScale));
        }
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONUP, to, kScale));
    }

    std::shared_ptr<ui::Window> window;
    desktop::DesktopEvents events { kScale };
};

} // namespace desktoptest

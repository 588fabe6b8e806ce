#pragma once
// A person's mouse on a screen test's window: SDL's own button, motion and
// wheel events through the desktop window's input handling (DesktopEvents),
// at points of the screen as the desktop window shows it at its scale. Its
// clicks wait for nothing, unlike ScreenTest's taps: the second click of a
// double click lands on whatever the first one brought up.

#include "Platform/Desktop/DesktopEvents.h"
#include "Platform/Foundation/RunLoop.h"
#include "Tests/Platform/Desktop/SdlEvents.h"

#include <SDL.h>

#include <cstdlib>
#include <functional>

namespace sdlevents {

class SdlMouse {
public:
    // The desktop window's pixels per point when it opens.
    static constexpr double kScale = 2;
    // Between the two clicks of a double click, on the loop's clock (xdotool's pace).
    static constexpr double kDoubleClickPace = 0.1;

    // Returns whether the event changed anything on screen.
    bool send(const SDL_Event& event)
    {
        bool quit = false;
        return m_events.handle(event, quit);
    }
    void click(ui::Point at)
    {
        send(mouseButtonAt(SDL_MOUSEBUTTONDOWN, at, kScale));
        send(mouseButtonAt(SDL_MOUSEBUTTONUP, at, kScale));
    }
    void doubleClick(ui::Point at)
    {
        click(at);
        foundation::RunLoop::main().advance(kDoubleClickPace);
        click(at);
    }
    // Clicks of the wheel at a point: positive towards later content (down), negative up.
    void wheel(ui::Point at, int clicks)
    {
        for (int i = 0; i < std::abs(clicks); ++i)
            send(wheelAt(at, 0, clicks > 0 ? -1.0f : 1.0f, kScale));
    }
    // The left button pressed at one point, moved to another in steps and let go
    // there; betweenMoves runs before each move (a frame's time on the clock).
    void drag(ui::Point from, ui::Point to, int steps, const std::function<void()>& betweenMoves = {})
    {
        send(mouseButtonAt(SDL_MOUSEBUTTONDOWN, from, kScale));
        for (int i = 1; i <= steps; ++i) {
            if (betweenMoves)
                betweenMoves();
            const double f = static_cast<double>(i) / steps;
            send(mouseMotionAt({ from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f }, kScale));
        }
        send(mouseButtonAt(SDL_MOUSEBUTTONUP, to, kScale));
    }

private:
    desktop::DesktopEvents m_events { kScale };
};

} // namespace sdlevents

#pragma once
// The desktop window's mouse over a screen test's window: SDL's own button
// events through the window's input handling (desktop::DesktopEvents), at the
// scale the window opens at, as the desktop program hands a person's clicks
// on. Its clicks wait for nothing, unlike ScreenTest's taps: the second click
// of a double click lands on whatever the first one brought up.

#include "Platform/Desktop/DesktopEvents.h"
#include "Platform/Foundation/RunLoop.h"
#include "Tests/Platform/Desktop/SdlEvents.h"

#include <SDL.h>

namespace testsupport {

class DesktopMouse {
public:
    // The window's pixels per point.
    static constexpr double kScale = 2;
    // Between the two clicks of a double click, on the loop's clock (xdotool's pace).
    static constexpr double kDoubleClickPace = 0.1;

    void click(ui::Point at)
    {
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONDOWN, at, kScale));
        send(sdlevents::mouseButtonAt(SDL_MOUSEBUTTONUP, at, kScale));
    }
    void doubleClick(ui::Point at)
    {
        click(at);
        foundation::RunLoop::main().advance(kDoubleClickPace);
        click(at);
    }

private:
    void send(const SDL_Event& event)
    {
        bool quit = false;
        m_events.handle(event, quit);
    }

    desktop::DesktopEvents m_events { kScale };
};

} // namespace testsupport

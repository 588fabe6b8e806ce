#pragma once
// The desktop program's frames. Each hands the input that came to the
// window, then runs the main loop's due work, then paints when anything
// changed. Input comes before the due work so that a click that came while a
// slow frame painted is handled before a timer that came due meanwhile, such
// as the end of a screen's transition, which drops the click as the phone
// would have; the paint comes last, so a frame shows what its timers did.

#include "Platform/Desktop/DesktopEvents.h"

#include <SDL.h>

#include <functional>
#include <optional>

namespace desktop {

class DesktopFrames {
public:
    // The next input event, false when none waits (SDL_PollEvent's form).
    using EventSource = std::function<bool(SDL_Event&)>;

    // `nextEvent` gives the input (SDL's queue in the program), and `paint`
    // draws the active window into the program's window.
    DesktopFrames(DesktopEvents& events, EventSource nextEvent, std::function<void()> paint);

    // One frame; the program's exit status once it is to end: 0 when the
    // window was closed, the app's own when it asked to exit.
    std::optional<int> runFrame();

private:
    DesktopEvents& m_events;
    EventSource m_nextEvent;
    std::function<void()> m_paint;
    // The first frame paints whatever happened.
    bool m_dirty { true };
};

} // namespace desktop

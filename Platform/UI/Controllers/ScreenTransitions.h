#pragma once
// Screens that move in or out on the clock: an animated push or pop of a
// navigation controller, an animated presentation or dismissal; and a sheet
// or alert that has just come up (holdFor). While one runs, the window takes
// no new touch, as the phone's does: the second click of a double click on a
// row that pushes would land on the screen sliding in, and on a button that
// brings up a sheet, on the sheet's button that lies under it. A touch
// already down when one begins ends as cancelled: the screen it went down on
// is leaving or covered.

#include <memory>

namespace ui {

class ScreenTransitions {
public:
    // Held by whatever runs the transition; it has ended once every token
    // taken is gone. Main thread only.
    using Token = std::shared_ptr<void>;
    static Token begin();
    // One that ends by itself once `seconds` have passed on the main run
    // loop's clock, for what comes up at once and has no end of its own to
    // wait for.
    static void holdFor(double seconds);

    static bool running();
    // How many have begun so far: a touch compares it with its own start.
    static unsigned long long begun();
};

} // namespace ui

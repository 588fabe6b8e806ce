#pragma once
// The app on a desktop: an SDL2 window of the screen's size times its scale,
// or smaller where that would not fit the display (WindowFit.h). A window
// given another shape shows the screen at one scale, centred between bars
// (DesktopWindowCanvas).
// It runs the main RunLoop on the system clock, hands its input to
// DesktopEvents (the mouse as a finger, the wheel scrolling, the keyboard,
// Chinese text input included, typing for the first responder), and
// repaints after any frame that had work or input. A link the app opens
// shows a sheet naming it (LinkSheets).

#include <memory>
#include <string>

namespace desktop {

class DesktopWindow {
public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // False, with the reason, when there is no display to open a window on.
    bool open(const std::string& title, std::string& error);
    // Until the window is closed; returns the exit status.
    int run();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace desktop

#pragma once
// What the desktop window's input does to the app: the left mouse button is
// a finger; the wheel and a touchpad's two-finger scroll move the scroll view
// or picker under the pointer (ui::scrollByWheel); SDL's text input and the
// editing keys (Backspace, Return, Left, Right, Home, End) type for the first
// responder, and the input method's box follows the text being edited
// (TextInputSpot). SDL's window pixels become points of the screen through
// its placement in the window (WindowFit.h), which the paint shares: a bar
// beside the screen lies outside the window's views, so a press or the wheel
// there reaches none of them.

#include "Platform/Desktop/TextInputSpot.h"
#include "Platform/Desktop/WindowFit.h"
#include "Platform/UI/Views/Geometry.h"

union SDL_Event;
struct SDL_MouseWheelEvent;

namespace ui {
class Window;
}

namespace desktop {

// The window that takes the input and that a frame paints: the key window, else the first.
ui::Window* activeWindow();

class DesktopEvents {
public:
    // scale: the window's pixels per point when it opens (the screen fills it).
    explicit DesktopEvents(double scale);

    // Returns whether the event changed anything on screen; sets quit on close.
    bool handle(const SDL_Event& event, bool& quit);
    // Tells the input method where the edited text is now. Every event does,
    // and the window every frame: a screen moves its fields up for the
    // keyboard on its own time.
    void followTextInput();
    // Where the input method was last told to show, in window pixels.
    std::optional<ui::Rect> textInputRect() const { return m_textInput.told(); }
    // Where the screen lies in the window now: the window paints it there.
    const ScreenPlacement& placement() const { return m_placement; }

private:
    bool dispatch(ui::Window* window, const SDL_Event& event, bool& quit);
    ui::Point toPoints(int x, int y) const { return m_placement.toPoints(x, y); }
    bool wheel(ui::Window& window, const SDL_MouseWheelEvent& wheel);
    bool resized(int width, int height);

    // A window manager or the person may give the window another shape than
    // the screen's; the screen keeps its own, between bars.
    ScreenPlacement m_placement;
    bool m_mouseDown { false };
    // Where the pointer last moved, for a wheel event that does not say.
    ui::Point m_pointer;
    TextInputSpot m_textInput;
};

} // namespace desktop

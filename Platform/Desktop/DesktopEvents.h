#pragma once
// What the desktop window's input does to the app: the left mouse button is
// a finger; the wheel and a touchpad's two-finger scroll move the scroll view
// under the pointer (ui::scrollByWheel); SDL's text input and the editing
// keys type for the first responder. SDL's window pixels become points by
// the screen's scale.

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
    explicit DesktopEvents(double scale) : m_scale(scale) {}

    // Returns whether the event changed anything on screen; sets quit on close.
    bool handle(const SDL_Event& event, bool& quit);

private:
    ui::Point toPoints(int x, int y) const { return { x / m_scale, y / m_scale }; }
    bool wheel(ui::Window& window, const SDL_MouseWheelEvent& wheel);

    double m_scale { 1 };
    bool m_mouseDown { false };
    // Where the pointer last moved, for a wheel event that does not say.
    ui::Point m_pointer;
};

} // namespace desktop

#pragma once
// How large the desktop window is drawn: the screen at its own scale when that
// fits the display, else smaller, so the whole phone screen (the status bar at
// the top, the tab bars and send buttons at the bottom) shows and takes clicks.

#include "Platform/UI/Views/Window.h"

namespace desktop {

// A window manager's title bar and frame take this much of the display's
// height and width beyond the window's own pixels.
constexpr int kWindowFramePixels = 48;

// The window's pixels per point of the screen: the screen's scale, or less so
// that the window and its frame fit in the display's usable area (the
// display less its panels, in pixels). Never more than the screen's scale.
double fittedWindowScale(const ui::Screen& screen, int usableWidth, int usableHeight);

} // namespace desktop

#pragma once
// How large the desktop window is drawn: the screen at its own scale when that
// fits the display, else smaller, so the whole phone screen (the status bar at
// the top, the tab bars and send buttons at the bottom) shows and takes clicks.
// And where the screen lies in a window of another shape than its own (a
// window manager's size, or the person's): at one scale, as a phone's screen
// keeps its shape, centred between plain bars.

#include "Platform/UI/Views/Window.h"

namespace desktop {

// A window manager's title bar and frame take this much of the display's
// height and width beyond the window's own pixels.
constexpr int kWindowFramePixels = 48;

// The window's pixels per point of the screen: the screen's scale, or less so
// that the window and its frame fit in the display's usable area (the
// display less its panels, in pixels). Never more than the screen's scale.
double fittedWindowScale(const ui::Screen& screen, int usableWidth, int usableHeight);

// The screen's place in the window, which the paint and all input share: a
// window pixel and a point of the screen are one transform apart, so a click
// lands where the view it means is painted.
struct ScreenPlacement {
    ui::Size screen;          // in points
    int windowWidth { 0 };    // in pixels
    int windowHeight { 0 };
    double scale { 1 };       // the window's pixels per point, both ways
    ui::Rect pixels;          // the screen in the window, in whole pixels; bars around it

    // A window pixel as a point of the screen (outside the screen on a bar).
    ui::Point toPoints(double x, double y) const;
    // A rect of the screen, in points, as window pixels.
    ui::Rect toPixels(const ui::Rect& points) const;
    // Whether a point lies on the screen, not on a bar beside it.
    bool shows(ui::Point point) const;
};

// The window as it opens: the screen at this scale fills it, no bars.
ScreenPlacement screenFillingWindow(ui::Size screen, double scale);
// The screen in a window of this size: the largest scale at which it fits
// whole, centred; the two sides it does not reach are bars. Neither the
// screen nor the window may be empty.
ScreenPlacement placeScreenInWindow(ui::Size screen, int windowWidth, int windowHeight);

} // namespace desktop

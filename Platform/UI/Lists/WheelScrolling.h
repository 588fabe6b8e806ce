#pragma once
// Which scroll view a mouse wheel or a touchpad's two-finger scroll moves.
// The window's hit test finds the view under the pointer, as it finds the
// view under a finger, and the innermost scroll view around it that can move
// that way takes the steps (ScrollView::scrollByWheel): a list inside a list
// at its end leaves the wheel to the outer one. Over a pop-up, an alert or a
// sheet that swallows touches, nothing scrolls, as no drag would.
//
// A wheel turned only up or down, over views none of which scrolls up and
// down (the guide's pages, a carousel on its own), moves the innermost one
// that scrolls sideways instead, down to the right: a mouse with one wheel
// still turns those pages.

#include "Platform/UI/Views/Geometry.h"

namespace ui {

class ScrollView;
class Window;

struct WheelTarget {
    ScrollView* view { nullptr };
    // The steps that view takes: the wheel's, or turned sideways.
    Point steps;
};

// steps: towards later content (x right, y down) in a wheel's clicks; location in window points.
WheelTarget wheelTarget(Window& window, Point location, Point steps);
// Scrolls the view the wheel reaches; true when content moved.
bool scrollByWheel(Window& window, Point location, Point steps);

} // namespace ui

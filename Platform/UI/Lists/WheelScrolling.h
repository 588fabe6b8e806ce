#pragma once
// Which view a mouse wheel or a touchpad's two-finger scroll moves. The
// window's hit test finds the view under the pointer, as it finds the view
// under a finger, and the innermost view around it that can move that way
// takes the steps: a scroll view (ScrollView::scrollByWheel), or a picker,
// whose wheel under the pointer turns a row a click (PickerView::turnByWheel).
// A list inside a list at its end, or a picker at its last row, leaves the
// wheel to the scroll view around it; a list whose refresh footer takes a
// pull past its end keeps it (ScrollView::scrollByWheel). Over a pop-up, an alert or a sheet that
// swallows touches, nothing moves, as no drag would. Every scroll view under
// the pointer sees each click (ScrollView::wheelTurnedOver), the one that
// moves or not, so it knows when a turn of the wheel began.
//
// A wheel turned only up or down, over views none of which moves up and down
// (the guide's pages, a carousel on its own), moves the innermost one that
// scrolls sideways instead, down to the right: a mouse with one wheel still
// turns those pages.

#include "Platform/UI/Views/Geometry.h"

namespace ui {

class View;
class Window;

struct WheelTarget {
    // A scroll view or a picker.
    View* view { nullptr };
    // The steps that view takes: the wheel's, or turned sideways.
    Point steps;
};

// steps: towards later content (x right, y down) in a wheel's clicks; location in window points.
WheelTarget wheelTarget(Window& window, Point location, Point steps);
// Moves the view the wheel reaches; true when its content or selection moved.
bool scrollByWheel(Window& window, Point location, Point steps);

} // namespace ui

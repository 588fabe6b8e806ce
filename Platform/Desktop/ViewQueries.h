#pragma once
// Finding and touching views the way a person looking at the screen would:
// only what is visible and on screen counts, of overlapping views the one
// painted last, and a tap goes through the window's hit test, so whatever
// lies over a view or keeps it from answering takes the tap instead. The
// script driver and the screen tests share these, so both press buttons alike.

#include "Platform/UI/Views/View.h"
#include "Platform/UI/Views/Window.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ui {
class AlertView;
class PickerView;
}

namespace desktop {

using ViewMatch = std::function<bool(const ui::View&)>;

// The last view in painting order that is visible, on the root's screen and matches.
ui::View* topmostVisible(ui::View& root, const ViewMatch& matches);

// How a script names what to tap: "TEXT" (shown text, byte for byte),
// "picture:NAME" or "tag:N". nullopt, with the reason in error, when a
// picture or tag is malformed.
std::optional<ViewMatch> parseViewName(const std::string& name, std::string& error);
ViewMatch showsText(const std::string& text);
ViewMatch showsPicture(const std::string& name);

// The centre of a view in window coordinates.
ui::Point centreOnScreen(const ui::View& view);

// A person waits for the screen that slides in or out to stop before touching
// it: moves the main loop's clock a frame at a time (a ManualClock; real time
// otherwise) until no screen transition runs (ui::ScreenTransitions), whose
// completions may start the next. False when one still runs after
// kTransitionWaitSeconds.
bool waitOutTransitions();
constexpr double kTransitionWaitSeconds = 10;

struct TapOutcome {
    // The view the hit test chose at the point tapped (nullptr: none).
    ui::View* hit { nullptr };
    // Whether the touch came to the target: the hit is the target or inside
    // it, or, for a target that takes no touch itself (a label, a picture),
    // a view it lies in that answers the tap (its button, its row, a view with
    // a tap recogniser) with no disabled control between, or a view painted
    // under it that answers (the button a title label lies on, the content
    // view beside the label of a row), since the touch goes through it there.
    bool reachedTarget { false };
    // Why not, for a message: "covered by Name (x, y, w, h)", "disabled", ...
    std::string reason;
};

// Where a finger at a point of the target (in its own coordinates; its
// centre when none is given) would land, without touching.
TapOutcome probeTap(ui::Window& window, ui::View& target, std::optional<ui::Point> at = std::nullopt);
// Taps the target at that point through the window, once no screen
// transition runs. A text field the touch reaches takes the keyboard, as a
// finger gives it. The run loop's due work runs after.
TapOutcome tapView(ui::Window& window, ui::View& target, std::optional<ui::Point> at = std::nullopt);

// Taps a point of the window (in points) where no view can be named: a
// picture downloaded at run time, say; it too waits out a transition. The outcome's target is what answers
// the touch there (the hit or a view it lies in); without one, reachedTarget
// is false and the reason says where it landed.
TapOutcome tapPoint(ui::Window& window, ui::Point point);

// A segment of a segmented control, found by its title as a person reads it
// off the control: the control and the segment's index.
struct SegmentMatch {
    ui::View* control { nullptr };
    int segment { -1 };
};
// The topmost visible segmented control with a segment of this title.
std::optional<SegmentMatch> topmostSegment(ui::View& root, const std::string& title);
// Taps the segment's centre through the window, as tapView taps a view's.
TapOutcome tapSegment(ui::Window& window, const SegmentMatch& match);

// Keyboard entry to the view being edited; false when nothing is being edited
// or an alert or action sheet shows (Window::keyboardTarget).
bool typeText(ui::Window& window, const std::string& text);
bool pressReturn(ui::Window& window);

// Taps the visible alert's button with that title; false with the reason in
// error when there is no alert or no such button.
bool tapAlertButton(const std::string& title, std::string& error);

// Answers the photo picker on show as a finger does: taps the cells of these
// photos of its library (a bare name is looked up in the library folder),
// then the "完成" on show when the picker takes several. The one-photo
// picker takes its one photo at the tap. False, with the reason in error,
// when no picker shows, a photo is not among its cells or a tap does not
// reach its target (a bar laid over "完成", say).
bool pickPhotos(ui::Window& window, const std::vector<std::string>& names, std::string& error);
// Taps the picker's "取消"; false with the reason in error when it cannot.
bool cancelPhotoPick(ui::Window& window, std::string& error);

// Turns a wheel of the picker to the row as a finger does: taps the shown
// row nearest the wanted one on its side until the wanted row is selected.
// False, with the reason in error, when the row does not exist or a tap
// does not reach the picker.
bool pickRow(ui::Window& window, ui::PickerView& picker, int row, int component, std::string& error);

// One line per visible view, indented two spaces per level, after the root
// lays out what is marked: ClassName (x, y, w, h) "text" | picture:NAME
void dumpTree(ui::View& root, std::ostream& out);
// "ClassName (x, y, w, h)" of one view.
std::string describe(const ui::View& view);

} // namespace desktop

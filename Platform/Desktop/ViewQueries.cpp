#include "Platform/Desktop/ViewQueries.h"

#include "Platform/Foundation/RunLoop.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Lists/CollectionViewCell.h"
#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Controllers/DrawerCentreTap.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controllers/MultiPhotoPickerController.h"
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controllers/ScreenTransitions.h"
#include "Platform/UI/Controls/PhotoGridView.h"
#include "Platform/UI/Controls/PickerView.h"
#include "Platform/UI/Controls/SegmentedControl.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Text/TextView.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace desktop {

namespace {

bool isShown(const ui::View& view)
{
    return !view.isHidden() && view.alpha() > 0.01;
}

void search(ui::View& view, const ui::Rect& screen, const ViewMatch& matches, ui::View*& found)
{
    if (!isShown(view))
        return;
    const ui::Rect onScreen = view.convertRectToView(view.bounds(), nullptr);
    if (matches(view) && onScreen.intersects(screen))
        found = &view;
    for (const auto& child : view.subviews())
        search(*child, screen, matches, found);
}

std::string number(double value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

void dump(const ui::View& view, int depth, std::ostream& out)
{
    if (!isShown(view))
        return;
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << describe(view);
    if (const std::string text = view.displayText(); !text.empty())
        out << " \"" << text << "\"";
    else if (const std::string picture = view.displayPictureName(); !picture.empty())
        out << " picture:" << picture;
    out << "\n";
    for (const auto& child : view.subviews())
        dump(*child, depth + 1, out);
}

std::optional<int> parseWholeNumber(const std::string& text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value != std::floor(value))
        return std::nullopt;
    return static_cast<int>(value);
}

// A control between the target and the view that took the touch keeps the
// touch from the target when it does not answer touches itself: a disabled
// one, or the target itself when it takes no touches. A control that is only
// a picture or a title (interaction off, as a label) lets the touch through to
// what holds it, as a label does.
const ui::View* refusingControl(const ui::View& target, const ui::View* hit)
{
    for (const ui::View* v = &target; v && v != hit; v = v->superview()) {
        const auto* control = dynamic_cast<const ui::Control*>(v);
        if (control && (!control->isEnabled() || (v == &target && !control->isUserInteractionEnabled())))
            return v;
    }
    return nullptr;
}

// Whether a tap on this view does something: a control, a row, a view that
// handles its own touches, or one with a tap or long-press recogniser. A
// plain view only hands the touch on to its superview.
bool answersTaps(const ui::View& view)
{
    if (dynamic_cast<const ui::Control*>(&view) || dynamic_cast<const ui::TableViewCell*>(&view)
        || dynamic_cast<const ui::CollectionViewCell*>(&view) || dynamic_cast<const ui::TextView*>(&view)
        || dynamic_cast<const ui::PickerView*>(&view) || dynamic_cast<const ui::BarItemView*>(&view)
        || dynamic_cast<const ui::DialogButtonView*>(&view) || ui::closesOpenDrawerOnTap(view))
        return true;
    return std::any_of(view.gestureRecognizers().begin(), view.gestureRecognizers().end(), [](const auto& recognizer) {
        return recognizer->isEnabled()
            && (dynamic_cast<const ui::TapGestureRecognizer*>(recognizer.get())
                || dynamic_cast<const ui::LongPressGestureRecognizer*>(recognizer.get()));
    });
}

// The view that does something with a touch that landed on hit: the hit, or
// the first view above it that answers taps (a row takes a touch that lands
// on its content view).
const ui::View* tapAnswerer(const ui::View& hit)
{
    for (const ui::View* v = &hit; v; v = v->superview())
        if (answersTaps(*v))
            return v;
    return nullptr;
}

// Whether under is painted before over, so lies beneath it; neither holds the other.
bool paintedUnder(const ui::View& under, const ui::View& over)
{
    std::vector<const ui::View*> underChain, overChain; // from the root down
    for (const ui::View* v = &under; v; v = v->superview())
        underChain.insert(underChain.begin(), v);
    for (const ui::View* v = &over; v; v = v->superview())
        overChain.insert(overChain.begin(), v);
    size_t shared = 0;
    while (shared < underChain.size() && shared < overChain.size() && underChain[shared] == overChain[shared])
        ++shared;
    if (shared == 0 || shared == underChain.size() || shared == overChain.size())
        return false;
    const auto& siblings = underChain[shared - 1]->subviews();
    const auto position = [&siblings](const ui::View* child) {
        return std::find_if(siblings.begin(), siblings.end(), [child](const auto& s) { return s.get() == child; });
    };
    return position(underChain[shared]) < position(overChain[shared]);
}

} // namespace

ui::View* topmostVisible(ui::View& root, const ViewMatch& matches)
{
    // Searched as the next frame shows it: marked views move before they are read.
    root.layoutIfNeeded();
    ui::View* found = nullptr;
    search(root, root.convertRectToView(root.bounds(), nullptr), matches, found);
    return found;
}

ViewMatch showsText(const std::string& text)
{
    return [text](const ui::View& v) { return v.displayText() == text; };
}

ViewMatch showsPicture(const std::string& name)
{
    return [name](const ui::View& v) { return v.displayPictureName() == name; };
}

std::optional<ViewMatch> parseViewName(const std::string& name, std::string& error)
{
    if (name.rfind("picture:", 0) == 0)
        return showsPicture(name.substr(8));
    if (name.rfind("tag:", 0) == 0) {
        auto tag = parseWholeNumber(name.substr(4));
        if (!tag) {
            error = "tag:N needs a whole number, not \"" + name.substr(4) + "\"";
            return std::nullopt;
        }
        const int wanted = *tag;
        return ViewMatch([wanted](const ui::View& v) { return v.tag() == wanted; });
    }
    return showsText(name);
}

ui::Point centreOnScreen(const ui::View& view)
{
    return view.convertPointToView(view.bounds().center(), nullptr);
}

namespace {

ui::Point onScreen(const ui::View& target, std::optional<ui::Point> at)
{
    return at ? target.convertPointToView(*at, nullptr) : centreOnScreen(target);
}

constexpr double kFrameSeconds = 1.0 / 60.0;

TapOutcome transitionStillRuns()
{
    TapOutcome outcome;
    outcome.reason = "a screen transition still runs after " + number(kTransitionWaitSeconds) + " s";
    return outcome;
}

} // namespace

bool waitOutTransitions()
{
    auto& loop = foundation::RunLoop::main();
    if (!loop.manualClock())
        return loop.runUntil([] { return !ui::ScreenTransitions::running(); }, kTransitionWaitSeconds);
    const double deadline = loop.now() + kTransitionWaitSeconds;
    while (ui::ScreenTransitions::running() && loop.now() < deadline)
        loop.advance(kFrameSeconds);
    return !ui::ScreenTransitions::running();
}

TapOutcome probeTap(ui::Window& window, ui::View& target, std::optional<ui::Point> at)
{
    // The point is read after the window lays out what is marked, as the hit test will.
    window.layoutIfNeeded();
    TapOutcome outcome;
    outcome.hit = window.hitTest(onScreen(target, at));
    if (ui::ScreenTransitions::running()) {
        outcome.reason = "a screen transition runs, and the window drops a touch meanwhile";
    } else if (!outcome.hit) {
        outcome.reason = "nothing takes a touch there";
    } else if (outcome.hit == &target || outcome.hit->isDescendantOf(&target)) {
        outcome.reachedTarget = true;
    } else if (!answersTaps(target) && !target.isDescendantOf(outcome.hit) && paintedUnder(*outcome.hit, target)
               && tapAnswerer(*outcome.hit) && !refusingControl(target, nullptr)) {
        // A text or picture that takes no touch lets it through to what lies
        // under it (the button a title label lies on, the content view of the
        // row that holds the label); when that answers, the tap does what the
        // text says.
        outcome.reachedTarget = true;
    } else if (target.isDescendantOf(outcome.hit)) {
        // The target takes no touch itself (a label, a picture): the touch
        // reaches it only when what it lands on answers it, as a button answers
        // for its title or a row for its text. A plain view it lies in would
        // just pass the touch up and nothing would happen.
        if (const ui::View* refusing = refusingControl(target, outcome.hit))
            outcome.reason = describe(*refusing) + " does not take touches (disabled or not interactive)";
        else if (answersTaps(target)) // a view around it takes the touch first (an open drawer's centre)
            outcome.reason = "taken by " + describe(*outcome.hit) + ", which holds it";
        else if (tapAnswerer(*outcome.hit))
            outcome.reachedTarget = true;
        else
            outcome.reason = "it lands on " + describe(*outcome.hit) + ", which does nothing with a touch";
    } else {
        outcome.reason = "covered by " + describe(*outcome.hit);
    }
    return outcome;
}

TapOutcome tapView(ui::Window& window, ui::View& target, std::optional<ui::Point> at)
{
    auto keep = target.shared_from_this();
    if (!waitOutTransitions())
        return transitionStillRuns();
    TapOutcome outcome = probeTap(window, target, at);
    // probeTap laid the window out, so this is where the finger is shown to land.
    const ui::Point point = onScreen(target, at);
    window.tap(point);
    // A text field that was tapped takes the keyboard, as a finger would give it.
    if (outcome.reachedTarget && keep->window() && keep->canBecomeFirstResponder() && !keep->isFirstResponder())
        keep->becomeFirstResponder();
    foundation::RunLoop::main().advance(0);
    return outcome;
}

TapOutcome tapPoint(ui::Window& window, ui::Point point)
{
    if (!waitOutTransitions())
        return transitionStillRuns();
    window.layoutIfNeeded();
    TapOutcome outcome;
    outcome.hit = window.hitTest(point);
    if (!outcome.hit) {
        outcome.reason = "nothing takes a touch there";
    } else if (const ui::View* answerer = tapAnswerer(*outcome.hit)) {
        // Tapped as a finger on that view would be, so a text field there takes the keyboard.
        auto& target = const_cast<ui::View&>(*answerer);
        return tapView(window, target, target.convertPointFromView(point, nullptr));
    } else {
        outcome.reason = "it lands on " + describe(*outcome.hit) + ", which does nothing with a touch";
    }
    window.tap(point);
    foundation::RunLoop::main().advance(0);
    return outcome;
}

std::optional<SegmentMatch> topmostSegment(ui::View& root, const std::string& title)
{
    ui::View* found = topmostVisible(root, [&title](const ui::View& v) {
        const auto* control = dynamic_cast<const ui::SegmentedControl*>(&v);
        return control && control->numberOfSegments() > 0
            && std::find(control->items().begin(), control->items().end(), title) != control->items().end();
    });
    if (!found)
        return std::nullopt;
    const auto& items = static_cast<ui::SegmentedControl*>(found)->items();
    return SegmentMatch { found, static_cast<int>(std::find(items.begin(), items.end(), title) - items.begin()) };
}

TapOutcome tapSegment(ui::Window& window, const SegmentMatch& match)
{
    auto& control = static_cast<ui::SegmentedControl&>(*match.control);
    window.layoutIfNeeded();
    return tapView(window, control, control.rectForSegment(match.segment).center());
}

bool typeText(ui::Window& window, const std::string& text)
{
    if (!window.keyboardTarget())
        return false;
    window.insertText(text);
    foundation::RunLoop::main().advance(0);
    return true;
}

bool pressReturn(ui::Window& window)
{
    if (!window.keyboardTarget())
        return false;
    window.returnKey();
    foundation::RunLoop::main().advance(0);
    return true;
}

bool tapAlertButton(const std::string& title, std::string& error)
{
    auto alert = ui::AlertView::visible();
    if (!alert) {
        error = "no alert is shown";
        return false;
    }
    const int index = alert->buttonIndexForTitle(title);
    if (index < 0) {
        error = "the alert has no button \"" + title + "\"";
        return false;
    }
    // The alert covers its window, so its own button row is what a finger meets.
    ui::Window* window = alert->window();
    ui::View* row = window ? topmostVisible(*alert, showsText(title)) : nullptr;
    if (row && row != alert.get())
        tapView(*window, *row);
    else // shown before any window existed: nothing to touch, so press it as the alert's own tap would
        alert->clickButtonAtIndex(index);
    foundation::RunLoop::main().advance(0);
    return true;
}

namespace {

// Real seconds a pick's photos may take to decode (large photos, sanitizer builds).
constexpr double kPickDecodeSeconds = 30;

// Taps the topmost visible view that shows the text; false with the reason when it is not reached.
bool tapShown(ui::Window& window, const std::string& text, std::string& error)
{
    ui::View* target = topmostVisible(window, showsText(text));
    if (!target) {
        error = "nothing visible shows \"" + text + "\"";
        return false;
    }
    const TapOutcome outcome = tapView(window, *target);
    if (!outcome.reachedTarget)
        error = "the tap on \"" + text + "\" did not reach it: " + outcome.reason;
    return outcome.reachedTarget;
}

} // namespace

bool pickPhotos(ui::Window& window, const std::vector<std::string>& names, std::string& error)
{
    auto picker = ui::PhotoPicker::shown();
    auto grid = picker ? std::dynamic_pointer_cast<ui::PhotoGridView>(picker->view()) : nullptr;
    if (!grid) {
        error = "no photo picker shows";
        return false;
    }
    if (names.empty()) {
        error = "no photo named";
        return false;
    }
    const bool several = std::dynamic_pointer_cast<ui::MultiPhotoPickerController>(picker) != nullptr;
    if (!several && names.size() != 1) {
        error = "the image picker takes one photo";
        return false;
    }
    for (const auto& name : names) {
        const std::filesystem::path file = ui::PhotoPicker::resolve(name);
        const auto& photos = grid->photos();
        const auto found = std::find_if(photos.begin(), photos.end(), [&file](const auto& photo) {
            std::error_code ignored;
            return std::filesystem::equivalent(photo, file, ignored);
        });
        if (found == photos.end()) {
            error = "not among the picker's photos: " + file.string();
            return false;
        }
        auto cell = grid->cellAt(static_cast<size_t>(found - photos.begin()));
        const TapOutcome outcome = tapView(window, *cell);
        if (!outcome.reachedTarget) {
            error = "the tap on " + found->filename().string() + " did not reach it: " + outcome.reason;
            return false;
        }
    }
    if (several && !tapShown(window, "完成", error))
        return false;
    // The picker decodes the photos on the global queue and hands them over then.
    if (!foundation::RunLoop::main().runUntil([&picker] { return !picker->isPicking(); }, kPickDecodeSeconds)) {
        error = "the picked photos were not decoded within " + std::to_string(int(kPickDecodeSeconds)) + " s";
        return false;
    }
    return true;
}

bool cancelPhotoPick(ui::Window& window, std::string& error)
{
    if (!ui::PhotoPicker::shown()) {
        error = "no photo picker shows";
        return false;
    }
    return tapShown(window, "取消", error);
}

bool pickRow(ui::Window& window, ui::PickerView& picker, int row, int component, std::string& error)
{
    if (component < 0 || component >= picker.numberOfComponents() || row < 0
        || row >= picker.numberOfRowsInComponent(component)) {
        error = "the picker has no row " + std::to_string(row) + " in wheel " + std::to_string(component);
        return false;
    }
    // Each tap moves the selection at least one row nearer.
    for (int taps = 0; picker.selectedRowInComponent(component) != row; ++taps) {
        const int selected = picker.selectedRowInComponent(component);
        const int step = row > selected ? 1 : -1;
        std::shared_ptr<ui::View> nearest;
        for (int r = row; r != selected && !nearest; r -= step)
            if (auto shown = picker.viewForRow(r, component); shown && shown->isVisibleInTree())
                nearest = shown;
        if (!nearest || taps > picker.numberOfRowsInComponent(component)) {
            error = "no row between the selected one and row " + std::to_string(row) + " shows";
            return false;
        }
        const TapOutcome outcome = tapView(window, *nearest);
        if (!outcome.reachedTarget) {
            error = "the tap on row \"" + nearest->displayText() + "\" did not reach it: " + outcome.reason;
            return false;
        }
    }
    return true;
}

void dumpTree(ui::View& root, std::ostream& out)
{
    root.layoutIfNeeded();
    dump(root, 0, out);
}

std::string describe(const ui::View& view)
{
    const ui::Rect f = view.frame();
    return view.className() + " (" + number(f.x()) + ", " + number(f.y()) + ", " + number(f.width()) + ", "
        + number(f.height()) + ")";
}

} // namespace desktop

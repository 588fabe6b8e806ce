#include "Platform/UI/Lists/WheelScrolling.h"

#include "Platform/UI/Controls/PickerView.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

bool takesWheel(const View* view)
{
    return dynamic_cast<const ScrollView*>(view) || dynamic_cast<const PickerView*>(view);
}

// The scroll views and pickers that hold the view under the pointer, the innermost first.
std::vector<View*> wheelViewsUnder(Window& window, Point location)
{
    std::vector<View*> found;
    for (View* view = window.hitTest(location); view; view = view->superview())
        if (takesWheel(view))
            found.push_back(view);
    return found;
}

// A picker turns only up and down, the wheel under the pointer.
bool canMove(const View& view, Point location, Point steps)
{
    if (const auto* picker = dynamic_cast<const PickerView*>(&view))
        return picker->canTurnByWheel(picker->convertPointFromView(location, nullptr), steps.y);
    return static_cast<const ScrollView&>(view).canScrollByWheel(steps);
}

bool movesUpAndDown(const View& view)
{
    if (dynamic_cast<const PickerView*>(&view))
        return true;
    const auto& scroll = static_cast<const ScrollView&>(view);
    return scroll.isScrollEnabled() && scroll.canScrollVertically();
}

View* firstThatMoves(const std::vector<View*>& views, Point location, Point steps)
{
    const auto found = std::ranges::find_if(views, [&](View* view) { return canMove(*view, location, steps); });
    return found == views.end() ? nullptr : *found;
}

WheelTarget targetAmong(const std::vector<View*>& views, Point location, Point steps)
{
    if (auto* view = firstThatMoves(views, location, steps))
        return { view, steps };
    const bool upOrDownOnly = steps.x == 0 && steps.y != 0;
    const bool anyMovesUpAndDown = std::ranges::any_of(views, [](View* view) { return movesUpAndDown(*view); });
    if (upOrDownOnly && !anyMovesUpAndDown) {
        const Point sideways { steps.y, 0 };
        if (auto* view = firstThatMoves(views, location, sideways))
            return { view, sideways };
    }
    return {};
}

} // namespace

WheelTarget wheelTarget(Window& window, Point location, Point steps)
{
    return targetAmong(wheelViewsUnder(window, location), location, steps);
}

bool scrollByWheel(Window& window, Point location, Point steps)
{
    const auto views = wheelViewsUnder(window, location);
    // Each list under the pointer sees the wheel turn, also when another moves
    // or none does (a footer that took the end before waits for a new turn).
    for (View* view : views)
        if (auto* scroll = dynamic_cast<ScrollView*>(view))
            scroll->wheelTurnedOver();
    const WheelTarget target = targetAmong(views, location, steps);
    if (!target.view)
        return false;
    if (auto* picker = dynamic_cast<PickerView*>(target.view))
        return picker->turnByWheel(picker->convertPointFromView(location, nullptr), target.steps.y);
    return static_cast<ScrollView*>(target.view)->scrollByWheel(target.steps);
}

} // namespace ui

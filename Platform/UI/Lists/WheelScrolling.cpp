#include "Platform/UI/Lists/WheelScrolling.h"

#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Views/Window.h"

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// The scroll views that hold the view under the pointer, the innermost first.
std::vector<ScrollView*> scrollViewsUnder(Window& window, Point location)
{
    std::vector<ScrollView*> found;
    for (View* view = window.hitTest(location); view; view = view->superview())
        if (auto* scroll = dynamic_cast<ScrollView*>(view))
            found.push_back(scroll);
    return found;
}

ScrollView* firstThatMoves(const std::vector<ScrollView*>& views, Point steps)
{
    const auto found = std::ranges::find_if(views, [steps](ScrollView* view) { return view->canScrollByWheel(steps); });
    return found == views.end() ? nullptr : *found;
}

} // namespace

WheelTarget wheelTarget(Window& window, Point location, Point steps)
{
    const auto views = scrollViewsUnder(window, location);
    if (auto* view = firstThatMoves(views, steps))
        return { view, steps };
    const bool upOrDownOnly = steps.x == 0 && steps.y != 0;
    const bool anyScrollsUpAndDown = std::ranges::any_of(views, [](ScrollView* view) {
        return view->isScrollEnabled() && view->canScrollVertically();
    });
    if (upOrDownOnly && !anyScrollsUpAndDown) {
        const Point sideways { steps.y, 0 };
        if (auto* view = firstThatMoves(views, sideways))
            return { view, sideways };
    }
    return {};
}

bool scrollByWheel(Window& window, Point location, Point steps)
{
    const WheelTarget target = wheelTarget(window, location, steps);
    return target.view && target.view->scrollByWheel(target.steps);
}

} // namespace ui

#pragma once
// What a tap on a row or item does to its list's selection, the same for
// tables and collections: with several allowed, a tap on a selected one
// deselects it; with one allowed, every other selected one is deselected
// first; then the tapped one is selected. Each change is marked without
// animation and told to the list's delegate, under the list's own names.

#include "Platform/UI/Views/IndexPath.h"

#include <algorithm>
#include <vector>

namespace ui {

template<class List, class Delegate, class ScrollPosition>
struct TapSelectionCalls {
    void (List::*select)(const IndexPath&, bool animated, ScrollPosition);
    void (List::*deselect)(const IndexPath&, bool animated);
    void (Delegate::*didSelect)(List&, const IndexPath&);
    void (Delegate::*didDeselect)(List&, const IndexPath&);
};

// selected is the list's selection before the tap: the calls change the list's own.
template<class List, class Delegate, class ScrollPosition>
void selectOnTap(List& list, const IndexPath& tapped, std::vector<IndexPath> selected,
                 const TapSelectionCalls<List, Delegate, ScrollPosition>& calls)
{
    // A delegate may drop the list while it is told.
    auto keepAlive = list.weak_from_this().lock();
    const auto deselect = [&](const IndexPath& path) {
        (list.*calls.deselect)(path, false);
        if (auto* delegate = list.delegate())
            (delegate->*calls.didDeselect)(list, path);
    };
    const bool wasSelected = std::find(selected.begin(), selected.end(), tapped) != selected.end();
    if (list.allowsMultipleSelection() && wasSelected) {
        deselect(tapped);
        return;
    }
    if (!list.allowsMultipleSelection()) {
        for (const auto& old : selected) {
            if (old != tapped)
                deselect(old);
        }
    }
    (list.*calls.select)(tapped, false, ScrollPosition::None);
    if (auto* delegate = list.delegate())
        (delegate->*calls.didSelect)(list, tapped);
}

} // namespace ui

#pragma once
// Finding views the way a person looking at the screen would: only what is
// visible and on screen counts, and of overlapping views the one painted last.

#include "Platform/UI/View.h"

#include <functional>
#include <ostream>

namespace desktop {

// The last view in painting order that is visible, on the root's screen and matches.
ui::View* topmostVisible(ui::View& root, const std::function<bool(const ui::View&)>& matches);

// One line per visible view, indented two spaces per level:
// ClassName (x, y, w, h) "text" | picture:NAME
void dumpTree(const ui::View& root, std::ostream& out);

} // namespace desktop

#pragma once
// While a drawer is open, its centre takes every touch on the centre screen,
// and a tap there closes the drawer. Views that judge where a finger lands
// (the driver's view queries) ask this to know that such a tap does something.

namespace ui {

class View;

// Whether view is the centre of an open drawer that a tap closes.
bool closesOpenDrawerOnTap(const View& view);

} // namespace ui

/*
 * A popover-sized page, 320 by 480, that refuses only the upside-down orientation and tells its
 * delegate, if one is set, when done runs.
 */
#include "Class/Club/Search/FlipsideViewController.h"

FlipsideViewController::FlipsideViewController()
    : contentSizeForViewInPopover { 320, 480 }
{
}

bool FlipsideViewController::shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation)
{
    return orientation != InterfaceOrientation::PortraitUpsideDown;
}

void FlipsideViewController::done()
{
    if (auto* target = delegate.get())
        target->flipsideViewControllerDidFinish(*this);
}

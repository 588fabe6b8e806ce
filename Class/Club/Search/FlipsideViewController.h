#pragma once
// A flipside screen of the club search that no screen opens: a popover-sized
// page whose done button tells its delegate.

#include "Class/Club/Search/FlipsideViewControllerDelegate.h"

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Views/TargetAction.h"

enum class InterfaceOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

class FlipsideViewController : public SuperViewController {
public:
    SCREEN_CLASS(FlipsideViewController)

    FlipsideViewController();

    ui::Size contentSizeForViewInPopover;
    ui::WeakRef<FlipsideViewControllerDelegate> delegate;

    // Every orientation but upside-down, as on a phone.
    static bool shouldAutorotateToInterfaceOrientation(InterfaceOrientation orientation);

    void done();
};

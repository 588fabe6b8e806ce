#pragma once
// The toolbar of the club composers: over the picture "header", the emoticon
// button ("smilebutton") at (10, 7) and the photo-panel button ("moregn") at
// (50, 7), each 30 × 30, sending the composer's actions. Each composer places
// it: one at a frame of its own, one only where the keyboard puts it.

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/Control.h"
#include "Platform/UI/Controllers/Toolbar.h"

struct ClubComposerToolbar {
    ui::ToolbarPtr bar;
    ui::ButtonPtr smileButton;
    ui::ButtonPtr moreButton;

    template<class Screen>
    static ClubComposerToolbar build(const ui::Rect& frame, Screen& screen, void (Screen::*smile)(), void (Screen::*more)())
    {
        auto toolbar = withButtons(frame);
        toolbar.smileButton->addTarget(&screen, smile, ui::ControlEvents::TouchUpInside);
        toolbar.moreButton->addTarget(&screen, more, ui::ControlEvents::TouchUpInside);
        return toolbar;
    }

private:
    static ClubComposerToolbar withButtons(const ui::Rect& frame);
};

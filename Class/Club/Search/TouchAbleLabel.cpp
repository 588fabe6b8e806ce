/*
 * Sets the label up to take touches, truncate its tail and wrap to any number of lines. Touch-down
 * turns its text white, and release turns it blue and reports its tag to a delegate that is still
 * alive.
 */
#include "Class/Club/Search/TouchAbleLabel.h"

TouchAbleLabel::TouchAbleLabel(const ui::Rect& frame)
    : CyclingLabel(frame)
{
    setLineBreakMode(ui::LineBreakMode::TruncateTail);
    setBackgroundColor(ui::Color::clear());
    setUserInteractionEnabled(true);
    setNumberOfLines(0);
}

void TouchAbleLabel::touchesBegan(const ui::Touch&)
{
    setTextColor(kTouchedColor);
}

void TouchAbleLabel::touchesEnded(const ui::Touch&)
{
    setTextColor(kReleasedColor);
    if (auto* target = delegate.get())
        target->myLabel(*this, tag());
}

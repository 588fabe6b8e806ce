/*
 * Sets the label up to take touches, truncate its tail and use any number of lines. Touch-down
 * whitens the text, and release makes it blue and reports the tag to a live delegate.
 */
#include "Class/Club/TouchAbleLabel.h"

TouchAbleLabel::TouchAbleLabel(const ui::Rect& frame)
    : CyclingLabel(frame)
{
    lineBreakMode = ui::LineBreakMode::TruncateTail;
    backgroundColor = ui::Color::clear();
    userInteractionEnabled = true;
    numberOfLines = 0;
}

void TouchAbleLabel::touchesBegan(const ui::Touch&)
{
    textColor = kTouchedColor;
}

void TouchAbleLabel::touchesEnded(const ui::Touch&)
{
    textColor = kReleasedColor;
    if (auto* target = delegate.get())
        target->myLabel(*this, tag);
}

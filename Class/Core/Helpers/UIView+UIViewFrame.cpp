/*
 * Reads the width and height from the view's frame, not its bounds.
 */
#include "Class/Core/Helpers/UIView+UIViewFrame.h"

double width(const ui::View& view)
{
    return view.frame().width();
}

double height(const ui::View& view)
{
    return view.frame().height();
}

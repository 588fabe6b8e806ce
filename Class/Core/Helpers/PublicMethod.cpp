/*
 * Gives a view the shared rounded, bordered look, and builds opaque colours from 0–255 channels.
 */
#include "Class/Core/Helpers/PublicMethod.h"

void PublicMethod::applyRadius(ui::View& view)
{
    view.layer().setCornerRadius(6);
    // The layer's masking and the view's clipping are both turned on.
    view.layer().setMasksToBounds(true);
    view.setClipsToBounds(true);
    view.layer().setBorderWidth(1);
    view.layer().setBorderColor(ui::Color::gray());
}

ui::Color PublicMethod::getColorWithRed(double red, double green, double blue)
{
    return ui::Color::rgb255(red, green, blue, 1.0);
}

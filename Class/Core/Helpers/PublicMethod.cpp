#include "Class/Core/Helpers/PublicMethod.h"

void PublicMethod::applyRadius(ui::View& view)
{
    view.layer.cornerRadius = 6;
    view.layer.masksToBounds = true;
    view.setClipsToBounds(true);
    view.layer.borderWidth = 1;
    view.layer.borderColor = ui::Color::gray();
}

ui::Color PublicMethod::getColorWithRed(double red, double green, double blue)
{
    return ui::Color::rgb255(red, green, blue, 1.0);
}

/*
 * Loads a bundle picture and makes it stretchable, with the caps placed at fractions of its size.
 */
#include "Class/Core/Helpers/UIImage+ET.h"

#include <algorithm>
#include <cmath>

media::ImagePtr resizedImage(const std::string& name)
{
    return resizedImage(name, 0.5, 0.5);
}

media::ImagePtr resizedImage(const std::string& name, double xPos, double yPos)
{
    const auto image = media::Image::named(name);
    // A picture that is not found is returned as the null result.
    if (!image)
        return image;
    const ui::Size size = image->size();
    const double left = std::max(0.0, std::floor(size.width * xPos));
    const double top = std::max(0.0, std::floor(size.height * yPos));
    // Beyond the caps one point stretches; the rest is the right and bottom caps.
    const double right = std::max(0.0, size.width - left - 1);
    const double bottom = std::max(0.0, size.height - top - 1);
    // For a 21 × 31 picture at 0.5, 0.5, the caps are left 10, top 15, right 10 and bottom 15,
    // which leaves a 1 × 1 middle.
    return image->resizable({ top, left, bottom, right });
}

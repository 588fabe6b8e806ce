#include "Platform/Desktop/WindowFit.h"

#include <algorithm>

namespace desktop {

double fittedWindowScale(const ui::Screen& screen, int usableWidth, int usableHeight)
{
    const double roomWidth = usableWidth - kWindowFramePixels;
    const double roomHeight = usableHeight - kWindowFramePixels;
    if (screen.size.width <= 0 || screen.size.height <= 0 || roomWidth <= 0 || roomHeight <= 0)
        return screen.scale;
    return std::min({ screen.scale, roomWidth / screen.size.width, roomHeight / screen.size.height });
}

} // namespace desktop

/*
 * Sizes the desktop window to the display and maps between window pixels and screen points.
 * fittedWindowScale picks the opening scale, screenFillingWindow builds a placement with no bars
 * at that scale, and placeScreenInWindow rebuilds the placement for any later window size.
 * toPoints and toPixels invert each other around the same origin and scale.
 */
#include "Platform/Desktop/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace desktop {

double fittedWindowScale(const ui::Screen& screen, int usableWidth, int usableHeight)
{
    const double roomWidth = usableWidth - kWindowFramePixels;
    const double roomHeight = usableHeight - kWindowFramePixels;
    // An empty screen or an empty room gives no ratio to take, so the screen's own scale stands.
    if (screen.size.width <= 0 || screen.size.height <= 0 || roomWidth <= 0 || roomHeight <= 0)
        return screen.scale;
    // E.g. a 375×667 screen at scale 3 with 1920×1080 usable leaves 1872×1032 of room, ratios 4.99
    // and 1.547, so the scale is 1.547.
    return std::min({ screen.scale, roomWidth / screen.size.width, roomHeight / screen.size.height });
}

ui::Point ScreenPlacement::toPoints(double x, double y) const
{
    return { (x - pixels.x()) / scale, (y - pixels.y()) / scale };
}

ui::Rect ScreenPlacement::toPixels(const ui::Rect& points) const
{
    return { pixels.x() + points.x() * scale, pixels.y() + points.y() * scale, points.width() * scale,
             points.height() * scale };
}

bool ScreenPlacement::shows(ui::Point point) const
{
    return ui::Rect { { 0, 0 }, screen }.contains(point);
}

ScreenPlacement screenFillingWindow(ui::Size screen, double scale)
{
    const double width = std::round(screen.width * scale), height = std::round(screen.height * scale);
    return { screen, static_cast<int>(width), static_cast<int>(height), scale, { 0, 0, width, height } };
}

ScreenPlacement placeScreenInWindow(ui::Size screen, int windowWidth, int windowHeight)
{
    const double scale = std::min(windowWidth / screen.width, windowHeight / screen.height);
    // Whole pixels, so the bars' edges are sharp and both bars differ by at most one pixel.
    const double width = std::min<double>(windowWidth, std::round(screen.width * scale));
    const double height = std::min<double>(windowHeight, std::round(screen.height * scale));
    // E.g. a 375×667 screen in a 1000×1000 window gets scale 1.499, width 562 and height 1000, so
    // x is 219 and y is 0.
    const double x = std::floor((windowWidth - width) / 2), y = std::floor((windowHeight - height) / 2);
    return { screen, windowWidth, windowHeight, scale, { x, y, width, height } };
}

} // namespace desktop

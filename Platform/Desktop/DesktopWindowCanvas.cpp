#include "Platform/Desktop/DesktopWindowCanvas.h"

#include "Platform/UI/Views/Window.h"

namespace desktop {

namespace {

// The window's pixels beside the screen: above and below it, then left and right of it.
void paintBars(render::Surface& surface, const ui::Rect& screen)
{
    const int left = static_cast<int>(screen.x()), top = static_cast<int>(screen.y());
    const int right = static_cast<int>(screen.maxX()), bottom = static_cast<int>(screen.maxY());
    surface.fill(0, 0, surface.width(), top, kBarArgb);
    surface.fill(0, bottom, surface.width(), surface.height() - bottom, kBarArgb);
    surface.fill(0, top, left, bottom - top, kBarArgb);
    surface.fill(right, top, surface.width() - right, bottom - top, kBarArgb);
}

} // namespace

const render::Surface& DesktopWindowCanvas::paint(ui::Window* window, const ScreenPlacement& placement)
{
    if (!m_surface || m_surface->width() != placement.windowWidth || m_surface->height() != placement.windowHeight)
        m_surface = std::make_unique<render::Surface>(placement.windowWidth, placement.windowHeight);
    if (!m_painter || m_painter->scale() != placement.scale)
        m_painter = std::make_unique<render::Painter>(placement.scale);
    if (window) {
        // The root's point that lands on the window's top-left pixel, left of and above the screen.
        const ui::Point origin { -placement.pixels.x() / placement.scale, -placement.pixels.y() / placement.scale };
        m_painter->paint(*window, *m_surface, 0xFFFFFFFFu, origin);
    } else {
        m_surface->clear(0xFFFFFFFFu);
    }
    paintBars(*m_surface, placement.pixels);
    return *m_surface;
}

} // namespace desktop

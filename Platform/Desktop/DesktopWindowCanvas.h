#pragma once
// What the desktop window shows in a frame: the screen painted at its
// placement's one scale where the placement puts it, and plain bars on the
// window's pixels beside it, over anything a view paints past the screen's
// edge (a screen sliding out, a drawer), as the phone's glass ends there.

#include "Platform/Desktop/WindowFit.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/Surface.h"

#include <cstdint>
#include <memory>

namespace desktop {

// The bars' colour (ARGB).
constexpr uint32_t kBarArgb = 0xFF000000u;

class DesktopWindowCanvas {
public:
    // Paints the window's screen (none: white) as placed, into a picture of
    // the window's size, and returns it; valid until the next paint.
    const render::Surface& paint(ui::Window* window, const ScreenPlacement& placement);

private:
    std::unique_ptr<render::Surface> m_surface;
    std::unique_ptr<render::Painter> m_painter;
};

} // namespace desktop

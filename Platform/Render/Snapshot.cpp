/*
 * Paints a view into a new Surface sized from its bounds and scale, then returns that surface's
 * PNG as bytes or writes it to a file. A scale of zero or less, which is the header's default,
 * falls back to the main screen's scale.
 */
#include "Platform/Render/Snapshot.h"

#include "Platform/Render/Painter.h"
#include "Platform/UI/Views/Window.h"

#include <cmath>

namespace render {

namespace {

std::unique_ptr<Surface> paintToSurface(ui::View& view, double scale)
{
    if (scale <= 0)
        scale = ui::Screen::main().scale;
    const ui::Size size = view.bounds().size;
    // Rounding up keeps a partial pixel: 100.3 points at scale 2 is 200.6, so the surface is 201
    // pixels wide.
    auto surface = std::make_unique<Surface>(static_cast<int>(std::ceil(size.width * scale)),
                                             static_cast<int>(std::ceil(size.height * scale)));
    Painter painter(scale);
    painter.paint(view, *surface);
    return surface;
}

} // namespace

std::optional<std::string> snapshotPngBytes(ui::View& view, double scale)
{
    return paintToSurface(view, scale)->pngBytes();
}

bool snapshotPng(ui::View& view, const std::filesystem::path& path, double scale)
{
    return paintToSurface(view, scale)->writePng(path);
}

} // namespace render

/*
 * Wraps a Cairo ARGB32 image surface and reaches its pixel memory directly for reads and rectangle
 * fills. PNG output is streamed into a string by Cairo, and file output writes that string. Each
 * direct access flushes Cairo first, and each direct write marks the surface dirty afterwards, so
 * Cairo drawing and raw memory access can be mixed in any order.
 */
#include "Platform/Render/Surface.h"


#include "Platform/Foundation/AtomicFile.h"

#include <cairo.h>

#include <algorithm>

namespace render {

namespace {

cairo_status_t appendChunk(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

// Both sizes are at least 1, so a zero or negative request still gives a real surface.
Surface::Surface(int pixelWidth, int pixelHeight)
    : m_width(std::max(1, pixelWidth))
    , m_height(std::max(1, pixelHeight))
    , m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height))
{
}

Surface::~Surface()
{
    cairo_surface_destroy(m_surface);
}

const uint32_t* Surface::row(int y) const
{
    // The flush puts pending Cairo drawing into memory first. Rows are found by stride, not by
    // width times 4, because Cairo may pad rows. The row index is not range-checked here.
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    return reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * static_cast<size_t>(cairo_image_surface_get_stride(m_surface)));
}

uint32_t Surface::pixel(int x, int y) const
{
    // Only pixel() checks bounds. Out-of-range reads return 0 instead of touching memory.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return row(y)[x];
}

void Surface::clear(uint32_t argb)
{
    fill(0, 0, m_width, m_height, argb);
}

void Surface::fill(int x, int y, int width, int height, uint32_t argb)
{
    // Each end is clamped into the surface, and the far end is never less than the near end, so
    // nothing is written past the edges. For example, x = -5 with width 10 on an 8-pixel-wide
    // surface gives columns 0 to 4. A negative width fills nothing.
    const int x0 = std::clamp(x, 0, m_width), x1 = std::clamp(x + width, x0, m_width);
    const int y0 = std::clamp(y, 0, m_height), y1 = std::clamp(y + height, y0, m_height);
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    for (int row = y0; row < y1; ++row) {
        auto* line = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(row) * static_cast<size_t>(stride));
        std::fill(line + x0, line + x1, argb);
    }
    // The memory was changed outside Cairo, so Cairo is told to drop anything it cached about it.
    cairo_surface_mark_dirty(m_surface);
}

std::optional<std::string> Surface::pngBytes() const
{
    cairo_surface_flush(m_surface);
    std::string out;
    // Cairo hands over the PNG in chunks, and appendChunk adds each one to out. Any failure while
    // encoding gives nullopt.
    if (cairo_surface_write_to_png_stream(m_surface, appendChunk, &out) != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return out;
}

bool Surface::writePng(const std::filesystem::path& path) const
{
    auto bytes = pngBytes();
    if (!bytes)
        return false;
    // The bytes are built in full before the file is touched, so a failed encode leaves the file
    // as it was.
    return foundation::writeFileAtomically(path, *bytes);
}

} // namespace render

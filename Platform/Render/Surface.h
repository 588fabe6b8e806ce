#pragma once
// A Cairo image surface that the painter draws into, with pixel reads for
// tests and PNG output for snapshots.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace render {

class Surface {
public:
    Surface(int pixelWidth, int pixelHeight);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    cairo_surface_t* cairo() const { return m_surface; }

    // Premultiplied ARGB32; 0 outside the surface.
    uint32_t pixel(int x, int y) const;
    // Start of a row of width() pixels.
    const uint32_t* row(int y) const;
    void clear(uint32_t argb);
    // Sets the pixels of a rect (clipped to the surface) to one colour.
    void fill(int x, int y, int width, int height, uint32_t argb);

    std::optional<std::string> pngBytes() const;
    bool writePng(const std::filesystem::path& path) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
};

} // namespace render

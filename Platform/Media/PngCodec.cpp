#include "Platform/Media/ImageCodec.h"

#include <cairo.h>

#include <cstring>

namespace media {

namespace {

struct ReadCursor {
    std::string_view bytes;
    size_t offset { 0 };
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length)
{
    auto* cursor = static_cast<ReadCursor*>(closure);
    if (cursor->bytes.size() - cursor->offset < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes.data() + cursor->offset, length);
    cursor->offset += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool looksLikePng(std::string_view bytes)
{
    return bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

std::optional<PictureSize> declaredPngSize(std::string_view bytes)
{
    // The signature, then the IHDR chunk: length 13, type, width, height (big-endian).
    if (!looksLikePng(bytes) || bytes.size() < 24 || bytes.substr(12, 4) != "IHDR")
        return std::nullopt;
    const auto word = [&](size_t at) {
        const auto* b = reinterpret_cast<const unsigned char*>(bytes.data() + at);
        return (uint32_t { b[0] } << 24) | (uint32_t { b[1] } << 16) | (uint32_t { b[2] } << 8) | uint32_t { b[3] };
    };
    return PictureSize { word(16), word(20) };
}

std::optional<Pixels> decodePng(std::string_view bytes)
{
    const auto declared = declaredPngSize(bytes);
    if (!declared || !declared->isDecodable())
        return std::nullopt;
    ReadCursor cursor { bytes };
    cairo_surface_t* surface = cairo_image_surface_create_from_png_stream(readChunk, &cursor);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Cairo hands back ARGB32 or RGB24 (no alpha) and A8/A1 never for PNG.
    cairo_surface_t* argb = surface;
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) {
        argb = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                          cairo_image_surface_get_height(surface));
        cairo_t* cr = cairo_create(argb);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_flush(argb);
    Pixels pixels;
    pixels.width = cairo_image_surface_get_width(argb);
    pixels.height = cairo_image_surface_get_height(argb);
    if (static_cast<long long>(pixels.width) * pixels.height > kMaxDecodedPixels) {
        cairo_surface_destroy(argb);
        return std::nullopt;
    }
    const int stride = cairo_image_surface_get_stride(argb);
    const unsigned char* data = cairo_image_surface_get_data(argb);
    pixels.argb.resize(static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height));
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(pixels.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(pixels.width),
                    data + static_cast<size_t>(y) * static_cast<size_t>(stride), static_cast<size_t>(pixels.width) * 4);
    cairo_surface_destroy(argb);
    return pixels;
}

std::optional<std::string> encodePng(const Pixels& pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0
        || pixels.argb.size() != static_cast<size_t>(pixels.width) * static_cast<size_t>(pixels.height))
        return std::nullopt;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < pixels.height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride),
                    pixels.argb.data() + static_cast<size_t>(y) * static_cast<size_t>(pixels.width),
                    static_cast<size_t>(pixels.width) * 4);
    cairo_surface_mark_dirty(surface);
    std::string out;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, writeChunk, &out);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return out;
}

std::optional<Pixels> decodeAny(std::string_view bytes)
{
    if (looksLikePng(bytes))
        return decodePng(bytes);
    if (looksLikeJpeg(bytes))
        return decodeJpeg(bytes);
    return std::nullopt;
}

} // namespace media

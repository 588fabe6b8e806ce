/*
 * Turns a Cairo ARGB32 surface into an indexed PNG. readSurface copies the rows without their
 * stride padding, and buildPalette gives each pixel an index into at most 256 premultiplied
 * colours, clearing 0 to 4 low bits per channel until that many are enough. writePalettePng then
 * un-premultiplies the palette into PLTE colours and tRNS alphas, and writeIndexed streams the
 * index rows through libpng. When even 4 cleared bits leave more than 256 colours, Cairo's own PNG
 * writer is used instead.
 */
#include "PalettePng.h"

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

// Row-major, width × height entries, with no stride padding.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb; // premultiplied, as Cairo keeps them
};

Pixels readSurface(cairo_surface_t* surface)
{
    // Pending drawing must reach the surface's memory before its data is read.
    cairo_surface_flush(surface);
    Pixels pixels;
    pixels.width = cairo_image_surface_get_width(surface);
    pixels.height = cairo_image_surface_get_height(surface);
    // A row may be longer than width × 4 bytes, so rows are found by stride and only the first
    // width pixels are copied.
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    pixels.argb.reserve(static_cast<size_t>(pixels.width) * pixels.height);
    for (int y = 0; y < pixels.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        pixels.argb.insert(pixels.argb.end(), row, row + pixels.width);
    }
    return pixels;
}

// Clears the lowest `bits` of each channel, then keeps alpha at least as
// large as every colour channel (premultiplied pixels must stay valid).
std::uint32_t coarsen(std::uint32_t argb, int bits)
{
    // For bits = 2, keep = 0x3FC & 0xFF = 0xFC and mask = 0xFCFCFCFC; for bits = 0 the mask keeps
    // every bit.
    const std::uint32_t keep = (0xffu << bits) & 0xffu;
    const std::uint32_t mask = keep << 24 | keep << 16 | keep << 8 | keep;
    std::uint32_t value = argb & mask;
    std::uint32_t alpha = value >> 24;
    for (int shift : { 16, 8, 0 }) {
        const std::uint32_t channel = value >> shift & 0xffu;
        if (channel > alpha)
            value = (value & ~(0xffu << shift)) | alpha << shift;
    }
    return value;
}

// The palette (premultiplied colours in first-seen order) and each pixel's index.
bool buildPalette(const Pixels& pixels, std::vector<std::uint32_t>& palette, std::vector<std::uint8_t>& indices)
{
    // Starts lossless at bits = 0, and each pass rebuilds the palette and indices from scratch.
    for (int bits = 0; bits <= 4; ++bits) {
        std::map<std::uint32_t, std::uint8_t> index;
        palette.clear();
        indices.clear();
        indices.reserve(pixels.argb.size());
        bool fits = true;
        for (const std::uint32_t pixel : pixels.argb) {
            const std::uint32_t colour = coarsen(pixel, bits);
            auto it = index.find(colour);
            if (it == index.end()) {
                // The 257th distinct colour ends this pass; the next pass clears one more bit.
                if (palette.size() == 256) {
                    fits = false;
                    break;
                }
                // palette.size() is at most 255 here, so the index fits in a byte.
                it = index.emplace(colour, static_cast<std::uint8_t>(palette.size())).first;
                palette.push_back(colour);
            }
            indices.push_back(it->second);
        }
        if (fits)
            return true;
    }
    // Five passes failed; the caller falls back to a full-colour write.
    return false;
}

// Smallest PNG palette depth that can hold the count: 3 colours give 2 bits, 17 give 8.
int bitDepthFor(size_t colours)
{
    if (colours <= 2)
        return 1;
    if (colours <= 4)
        return 2;
    if (colours <= 16)
        return 4;
    return 8;
}

png_byte unpremultiply(std::uint32_t channel, std::uint32_t alpha)
{
    // Rounds to the nearest value: channel 64 at alpha 128 gives (16320 + 64) / 128 = 128; alpha 0
    // gives 0 instead of dividing by zero.
    return alpha == 0 ? 0 : static_cast<png_byte>((channel * 255 + alpha / 2) / alpha);
}

// Lets unique_ptr close the file on every return path of writePalettePng.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A libpng error jumps back to the setjmp: no object of this function is made after it.
bool writeIndexed(std::FILE* file, int width, int height, const std::vector<png_color>& colours,
                  const std::vector<png_byte>& alphas, const std::vector<std::uint8_t>& indices)
{
    // With no error handler given, libpng reports errors by jumping to png_jmpbuf.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // setjmp returns nonzero when libpng jumps back after an error; both structs are freed there.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, width, height, bitDepthFor(colours.size()), PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    // tRNS is written only when some palette entry is not fully opaque; its alphas match PLTE
    // entry for entry.
    if (std::any_of(alphas.begin(), alphas.end(), [](png_byte alpha) { return alpha != 255; }))
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    png_write_info(png, info);
    // The indices hold one byte per pixel; packing squeezes them into 1-, 2- or 4-bit samples when
    // the depth is below 8.
    png_set_packing(png);
    for (int y = 0; y < height; ++y)
        png_write_row(png, indices.data() + static_cast<size_t>(y) * width);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePalettePng(cairo_surface_t* surface, const std::string& path)
{
    const Pixels pixels = readSurface(surface);
    std::vector<std::uint32_t> palette;
    std::vector<std::uint8_t> indices;
    // No palette could be built within 4 cleared bits: Cairo writes the picture as it is.
    if (!buildPalette(pixels, palette, indices))
        return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;

    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (const std::uint32_t argb : palette) {
        const std::uint32_t alpha = argb >> 24;
        colours.push_back({ unpremultiply(argb >> 16 & 0xffu, alpha), unpremultiply(argb >> 8 & 0xffu, alpha),
                            unpremultiply(argb & 0xffu, alpha) });
        alphas.push_back(static_cast<png_byte>(alpha));
    }

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    // The file is opened only after the palette is built, and a failed open returns false without
    // calling libpng.
    return file && writeIndexed(file.get(), pixels.width, pixels.height, colours, alphas, indices);
}

/*
 * Decodes PNG with libpng into premultiplied ARGB and encodes it with Cairo. Decoding passes each
 * row through a PixelReducer, so the picture is reduced to cover while it is read. decodeAny
 * chooses PNG or JPEG by signature and caps how many decodes run at once with a process-wide
 * semaphore. Per-thread counters record decodes and encodes for decodesOnThisThread and
 * encodesOnThisThread.
 */
#include "Platform/Media/ImageCodec.h"

#include "Platform/Media/PixelEncoders.h"
#include "Platform/Media/PixelReducer.h"

#include <cairo.h>
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <optional>
#include <semaphore>

namespace media {

namespace {

// Thread-local, so each thread reads back only the decodes and encodes it ran itself.
thread_local unsigned long long t_decodes = 0;
thread_local unsigned long long t_encodes = 0;

// libpng pulls input through readBytes, which advances offset; offset never passes bytes.size().
struct ReadCursor {
    std::string_view bytes;
    size_t offset { 0 };
};

// Everything a decode keeps lives here, in the caller's frame: libpng
// reports errors by longjmp, which must not skip a C++ object's destructor.
struct PngDecodeState {
    ReadCursor cursor;
    PixelBox cover;
    png_structp png { nullptr };
    png_infop info { nullptr };
    std::vector<unsigned char> rgba; // one row, or every row of an interlaced picture
    std::vector<png_bytep> rows;
    std::vector<uint32_t> argb; // one row
    // Empty until the header gives the picture's size, which the reducer's targets depend on.
    std::optional<PixelReducer> reducer;
};

void readBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* cursor = static_cast<ReadCursor*>(png_get_io_ptr(png));
    // A read past the end raises png_error, which reaches failDecode and jumps back to the setjmp
    // in runPngDecode, making the decode fail.
    if (cursor->bytes.size() - cursor->offset < length)
        png_error(png, "truncated");
    std::memcpy(data, cursor->bytes.data() + cursor->offset, length);
    cursor->offset += length;
}

[[noreturn]] void failDecode(png_structp png, png_const_charp)
{
    // The message is dropped; the jump makes runPngDecode return false.
    png_longjmp(png, 1);
}

// Warnings are ignored, so only errors stop a decode.
void ignoreWarning(png_structp, png_const_charp) {}

// Straight RGBA bytes to premultiplied ARGB32, rounding as Cairo does.
uint8_t premultiplied(unsigned alpha, unsigned channel)
{
    const unsigned temp = alpha * channel + 0x80;
    // Divides by 255 with rounding: for alpha 128 and channel 255, temp = 32768, plus 128 is
    // 32896, and shifting by 8 gives 128.
    return static_cast<uint8_t>((temp + (temp >> 8)) >> 8);
}

void toArgb(const unsigned char* rgba, uint32_t* argb, size_t count)
{
    for (size_t i = 0; i < count; ++i, rgba += 4) {
        const unsigned alpha = rgba[3];
        uint32_t r = rgba[0], g = rgba[1], b = rgba[2];
        // A fully transparent pixel is all zero, because premultiplied colour under zero alpha is
        // always zero.
        if (alpha == 0) {
            argb[i] = 0;
            continue;
        }
        // An opaque pixel keeps its channels unchanged, since premultiplying by 255 gives the same
        // values.
        if (alpha != 0xFF) {
            r = premultiplied(alpha, r);
            g = premultiplied(alpha, g);
            b = premultiplied(alpha, b);
        }
        argb[i] = (uint32_t { alpha } << 24) | (r << 16) | (g << 8) | b;
    }
}

void addRow(PngDecodeState& state, const unsigned char* rgba, size_t width)
{
    toArgb(rgba, state.argb.data(), width);
    state.reducer->addRow(state.argb.data());
}

// Only plain data between setjmp and any longjmp: see PngDecodeState.
bool runPngDecode(PngDecodeState& state)
{
    state.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failDecode, ignoreWarning);
    if (!state.png)
        return false;
    state.info = png_create_info_struct(state.png);
    if (!state.info)
        return false;
    // A libpng error after this point returns here, and the function returns false; decodePng
    // frees the libpng structs afterwards.
    if (setjmp(png_jmpbuf(state.png)))
        return false;
    png_set_read_fn(state.png, &state.cursor, readBytes);
    png_read_info(state.png, state.info);
    const png_uint_32 width = png_get_image_width(state.png, state.info);
    const png_uint_32 height = png_get_image_height(state.png, state.info);
    // Sizes that isDecodable refuses are rejected before any pixel buffer is sized.
    if (!PictureSize { width, height }.isDecodable())
        return false;
    const int depth = png_get_bit_depth(state.png, state.info);
    const int colorType = png_get_color_type(state.png, state.info);
    // Every kind of PNG comes out as 8-bit RGBA.
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(state.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(state.png);
    if (png_get_valid(state.png, state.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(state.png);
    if (depth == 16)
        png_set_strip_16(state.png);
    if (depth < 8)
        png_set_packing(state.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(state.png);
    // Pictures without an alpha channel get an opaque alpha byte after RGB, so every row ends up
    // as width × 4 bytes.
    png_set_filler(state.png, 0xFF, PNG_FILLER_AFTER);
    const bool interlaced = png_get_interlace_type(state.png, state.info) != PNG_INTERLACE_NONE;
    if (interlaced)
        png_set_interlace_handling(state.png);
    png_read_update_info(state.png, state.info);
    // A row length other than width × 4 means the transforms did not produce 8-bit RGBA, and the
    // decode is refused.
    if (png_get_rowbytes(state.png, state.info) != static_cast<size_t>(width) * 4)
        return false;

    // For example, 4000×3000 with a 400×400 cover: 400×3000 < 400×4000, so the height takes 400
    // and the width becomes ceil(4000×400/3000) = 534.
    const PixelBox target = coverSize(static_cast<int>(width), static_cast<int>(height), state.cover);
    state.reducer.emplace(static_cast<int>(width), static_cast<int>(height), target.width, target.height);
    state.argb.resize(width);
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    if (!interlaced) {
        state.rgba.resize(rowBytes);
        // Without interlacing, only one row is ever held in memory.
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(state.png, state.rgba.data(), nullptr);
            addRow(state, state.rgba.data(), width);
        }
    } else {
        // A row is whole only after the last pass: the picture is read whole first.
        state.rgba.resize(rowBytes * height);
        state.rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y)
            state.rows[y] = state.rgba.data() + rowBytes * y;
        png_read_image(state.png, state.rows.data());
        for (png_uint_32 y = 0; y < height; ++y)
            addRow(state, state.rows[y], width);
    }
    // Reads the chunks after the image data, so a broken file end still fails the decode.
    png_read_end(state.png, nullptr);
    return true;
}

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

bool looksLikePng(std::string_view bytes)
{
    // Compares the fixed 8-byte PNG signature; inputs shorter than 8 bytes never match.
    return bytes.size() >= 8 && bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

// The IHDR type sits at offset 12, the width at 16 and the height at 20; the length field is not
// checked.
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

std::optional<Pixels> decodePng(std::string_view bytes, PixelBox cover)
{
    const auto declared = declaredPngSize(bytes);
    // Rejects a bad declared size before any libpng state is created.
    if (!declared || !declared->isDecodable())
        return std::nullopt;
    PngDecodeState state;
    state.cursor.bytes = bytes;
    state.cover = cover;
    const bool ok = runPngDecode(state);
    // Freed here, outside runPngDecode, whether the decode ended normally or by a jump.
    if (state.png)
        png_destroy_read_struct(&state.png, &state.info, nullptr);
    // The reducer is missing whenever the decode failed before its size was known.
    if (!ok || !state.reducer)
        return std::nullopt;
    Pixels pixels = std::move(*state.reducer).finish();
    // Records the full-size width even when reduced, e.g. 4000 for the 534-wide result above.
    pixels.sourceWidth = static_cast<int>(declared->width);
    return pixels;
}

std::optional<std::string> encodePng(const Pixels& pixels)
{
    return detail::encodePng(pixels.argb, pixels.width, pixels.height);
}

std::optional<std::string> detail::encodePng(std::span<const uint32_t> argb, int width, int height)
{
    // A pixel count other than width × height is refused before anything is counted.
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return std::nullopt;
    // Counted once the size check passes, even if Cairo then fails.
    detail::countEncodeOnThisThread();
    // Cairo's rows of ARGB32 have no padding: it reads the pixels where they
    // are. Writing a PNG only reads them, so nothing is written through the cast.
    if (cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width) != 4LL * width)
        return std::nullopt;
    // The surface wraps argb with no copy and is destroyed in this function, so it never outlives
    // the pixels.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(argb.data())), CAIRO_FORMAT_ARGB32, width, height, 4 * width);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        // Even a failed surface must be destroyed.
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    std::string out;
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, writeChunk, &out);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS)
        return std::nullopt;
    return out;
}

std::optional<Pixels> decodeAny(std::string_view bytes, PixelBox cover)
{
    // Input with neither signature is refused without taking a slot.
    if (!looksLikePng(bytes) && !looksLikeJpeg(bytes))
        return std::nullopt;
    // Shared by all threads: at most kMaxConcurrentDecodes decodes run at once, and any further
    // caller waits in acquire.
    static std::counting_semaphore<kMaxConcurrentDecodes> slots(kMaxConcurrentDecodes);
    slots.acquire();
    // Counts attempts on the calling thread, including those that fail.
    ++t_decodes;
    auto pixels = looksLikePng(bytes) ? decodePng(bytes, cover) : decodeJpeg(bytes, cover);
    slots.release();
    return pixels;
}

unsigned long long decodesOnThisThread()
{
    return t_decodes;
}

unsigned long long encodesOnThisThread()
{
    return t_encodes;
}

void detail::countEncodeOnThisThread()
{
    ++t_encodes;
}

} // namespace media

#include "Platform/Media/ImageCodec.h"
#include "Platform/Media/PixelEncoders.h"
#include "Platform/Media/PixelReducer.h"

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <jpeglib.h>

// Cairo keeps ARGB32 as native 32-bit words; on little-endian machines that is
// B, G, R, A in memory, which libjpeg-turbo reads and writes directly.
static_assert(std::endian::native == std::endian::little, "pixel layout assumes a little-endian machine");

namespace media {

namespace {

// libjpeg's default error handler exits the process; ours jumps back instead.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jumpOnError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorTrap*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

// Everything a decode keeps lives here, in the caller's frame: no C++ object
// with a destructor may live in the frames between setjmp and longjmp.
struct JpegDecodeState {
    const unsigned char* bytes { nullptr };
    unsigned long size { 0 };
    PixelBox cover;
    int sourceWidth { 0 };
    // The file stores inks (CMYK, or YCCK that libjpeg turns into CMYK)
    // rather than light, and whether it stores them inverted as Adobe's do.
    bool storesInks { false };
    bool inksInverted { false };
    std::vector<uint32_t> row;
    std::optional<PixelReducer> reducer;
};

// libjpeg-turbo decodes at num/8 of the size for a fraction of the work and
// memory: the smallest such size that still covers the target.
void chooseScale(jpeg_decompress_struct& info, PixelBox target)
{
    constexpr unsigned kDenominator = 8;
    info.scale_denom = kDenominator;
    for (unsigned num = 1; num <= kDenominator; ++num) {
        info.scale_num = num;
        jpeg_calc_output_dimensions(&info);
        if (static_cast<int>(info.output_width) >= target.width && static_cast<int>(info.output_height) >= target.height)
            return;
    }
}

// A row of C, M, Y, K bytes, in place, as opaque B, G, R, A. Each colour is
// the light its ink lets through, times the light the black lets through.
void inksToLight(std::vector<uint32_t>& row, bool inverted)
{
    constexpr unsigned kFull = 255;
    for (auto& pixel : row) {
        auto* sample = reinterpret_cast<uint8_t*>(&pixel);
        // Inverted inks already count light: 255 is no ink.
        const auto light = [inverted](uint8_t ink) { return inverted ? unsigned { ink } : kFull - ink; };
        const unsigned cyan = light(sample[0]), magenta = light(sample[1]), yellow = light(sample[2]);
        const unsigned black = light(sample[3]);
        const auto times = [black](unsigned through) { return static_cast<uint8_t>((through * black + kFull / 2) / kFull); };
        sample[0] = times(yellow);
        sample[1] = times(magenta);
        sample[2] = times(cyan);
        sample[3] = kFull;
    }
}

bool runDecode(JpegDecodeState& state)
{
    jpeg_decompress_struct info {};
    ErrorTrap trap {};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jumpOnError;
    trap.manager.output_message = ignoreMessage;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, state.bytes, state.size);
    jpeg_read_header(&info, TRUE);
    // The frame header's size, before start_decompress takes memory for it
    // (a progressive picture buffers all of its coefficients).
    if (!PictureSize { info.image_width, info.image_height }.isDecodable()) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg turns inks into nothing but inks: they are made light here, row by row.
    state.storesInks = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    state.inksInverted = info.saw_Adobe_marker;
    info.out_color_space = state.storesInks ? JCS_CMYK : JCS_EXT_BGRA;
    const PixelBox target = coverSize(static_cast<int>(info.image_width), static_cast<int>(info.image_height), state.cover);
    if (target.width < static_cast<int>(info.image_width) || target.height < static_cast<int>(info.image_height))
        chooseScale(info, target);
    jpeg_start_decompress(&info);
    const long long count = static_cast<long long>(info.output_width) * info.output_height;
    if (count <= 0 || count > kMaxDecodedPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const int width = static_cast<int>(info.output_width);
    const int height = static_cast<int>(info.output_height);
    state.sourceWidth = static_cast<int>(info.image_width);
    state.reducer.emplace(width, height, std::min(target.width, width), std::min(target.height, height));
    state.row.resize(static_cast<size_t>(width));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(state.row.data());
        jpeg_read_scanlines(&info, &row, 1);
        if (state.storesInks)
            inksToLight(state.row, state.inksInverted);
        state.reducer->addRow(state.row.data());
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

bool runEncode(const uint32_t* argb, int width, int height, int quality, unsigned char** buffer, unsigned long* size)
{
    jpeg_compress_struct info {};
    ErrorTrap trap {};
    info.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jumpOnError;
    trap.manager.output_message = ignoreMessage;
    if (setjmp(trap.jump)) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg only reads the rows it is given.
        JSAMPROW row = const_cast<JSAMPROW>(
            reinterpret_cast<const JSAMPLE*>(argb + static_cast<size_t>(info.next_scanline) * info.image_width));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

bool looksLikeJpeg(std::string_view bytes)
{
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
}

std::optional<Pixels> decodeJpeg(std::string_view bytes, PixelBox cover)
{
    if (!looksLikeJpeg(bytes))
        return std::nullopt;
    JpegDecodeState state;
    state.bytes = reinterpret_cast<const unsigned char*>(bytes.data());
    state.size = bytes.size();
    state.cover = cover;
    if (!runDecode(state) || !state.reducer)
        return std::nullopt;
    Pixels pixels = std::move(*state.reducer).finish();
    pixels.sourceWidth = state.sourceWidth;
    return pixels;
}

std::optional<std::string> encodeJpeg(const Pixels& pixels, double quality)
{
    return detail::encodeJpeg(pixels.argb, pixels.width, pixels.height, quality);
}

std::optional<std::string> detail::encodeJpeg(std::span<const uint32_t> argb, int width, int height, double quality)
{
    if (width <= 0 || height <= 0 || argb.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
        return std::nullopt;
    detail::countEncodeOnThisThread();
    const int libjpegQuality = static_cast<int>(std::clamp(quality, 0.0, 1.0) * 100.0 + 0.5);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool ok = runEncode(argb.data(), width, height, libjpegQuality, &buffer, &size);
    std::optional<std::string> out;
    if (ok && buffer)
        out = std::string(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

} // namespace media

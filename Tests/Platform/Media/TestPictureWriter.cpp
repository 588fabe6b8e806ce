#include "Tests/Platform/Media/TestPictureWriter.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>

namespace mediatest {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

int channelsOf(int colorType)
{
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

} // namespace

std::string writePng(int width, int height, const PngKind& kind, const std::vector<uint8_t>& samples,
                     const std::vector<uint8_t>& paletteRgb)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("the test picture did not encode");
    }
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kind.bitDepth, kind.colorType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (size_t i = 0; i + 2 < paletteRgb.size(); i += 3)
        palette.push_back({ paletteRgb[i], paletteRgb[i + 1], paletteRgb[i + 2] });
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    const size_t rowBytes = static_cast<size_t>(width) * channelsOf(kind.colorType) * (kind.bitDepth / 8);
    std::vector<png_bytep> rows;
    for (int y = 0; y < height; ++y)
        rows.push_back(const_cast<png_bytep>(samples.data() + rowBytes * y));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

namespace {

// Compresses rows of `components` samples a pixel in the colour space given;
// `configure` sets what differs from libjpeg's defaults before the quality.
template<class Configure>
std::string writeJpeg(int width, int height, int components, J_COLOR_SPACE colorSpace,
                      const std::vector<uint8_t>& samples, int quality, Configure configure)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = colorSpace;
    jpeg_set_defaults(&info);
    configure(info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t rowBytes = static_cast<size_t>(width) * components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(samples.data() + static_cast<size_t>(info.next_scanline) * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

} // namespace

std::string writeGreyJpeg(int width, int height, const std::vector<uint8_t>& grey, int quality)
{
    return writeJpeg(width, height, 1, JCS_GRAYSCALE, grey, quality, [](jpeg_compress_struct&) {});
}

std::string writeInkJpeg(int width, int height, const InkJpegKind& kind, const std::vector<uint8_t>& inks, int quality)
{
    return writeJpeg(width, height, 4, JCS_CMYK, inks, quality, [&](jpeg_compress_struct& info) {
        jpeg_set_colorspace(&info, kind.ycck ? JCS_YCCK : JCS_CMYK);
        info.write_Adobe_marker = kind.adobeMarker ? TRUE : FALSE;
    });
}

} // namespace mediatest

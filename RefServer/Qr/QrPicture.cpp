/*
 * Draws QR codes as PNG bytes. encode turns each text into a grid of dark and light modules with
 * libqrencode. qrPicturesPng then lays the grids left to right on a white canvas, each followed by
 * a quiet border, and scales every module to a square of modulePixels pixels.
 */
#include "RefServer/Qr/QrPicture.h"

#include "Platform/Media/Image.h"

#include <qrencode.h>

#include <fstream>
#include <memory>

namespace refserver {
namespace {

struct Modules {
    int width { 0 };
    std::vector<bool> dark;
};

std::optional<Modules> encode(const std::string& text)
{
    // Version 0 lets libqrencode choose the smallest symbol that fits, at error-correction level
    // M; the unique_ptr frees the code on every path.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return std::nullopt;
    Modules modules;
    modules.width = code->width;
    modules.dark.resize(static_cast<std::size_t>(code->width) * static_cast<std::size_t>(code->width));
    for (std::size_t i = 0; i < modules.dark.size(); ++i)
        modules.dark[i] = (code->data[i] & 1) != 0;
    return modules;
}

} // namespace

std::optional<std::string> qrPicturesPng(const std::vector<std::string>& texts, QrPictureOptions options)
{
    std::vector<Modules> codes;
    int tallest = 0;
    int totalWidth = 0;
    for (const auto& text : texts) {
        auto modules = encode(text);
        if (!modules)
            return std::nullopt;
        tallest = std::max(tallest, modules->width);
        totalWidth += modules->width + options.quietModules;
        codes.push_back(std::move(*modules));
    }
    // An empty list gives no picture, and one text that fails to encode above fails the whole
    // picture.
    if (codes.empty())
        return std::nullopt;
    const int unit = options.modulePixels;
    // The width is one leading border plus each code's width and trailing border. Codes of 21 and
    // 25 modules with 4-module borders and 8 pixels give (21+4+25+4+4)*8 = 464 pixels wide and
    // (25+8)*8 = 264 high.
    const int width = (totalWidth + options.quietModules) * unit;
    const int height = (tallest + 2 * options.quietModules) * unit;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xffffffffu);
    int left = options.quietModules;
    for (const auto& code : codes) {
        for (int y = 0; y < code.width; ++y) {
            for (int x = 0; x < code.width; ++x) {
                if (!code.dark[static_cast<std::size_t>(y * code.width + x)])
                    continue;
                for (int py = 0; py < unit; ++py)
                    for (int px = 0; px < unit; ++px)
                        pixels[static_cast<std::size_t>((options.quietModules + y) * unit + py) * width
                               + static_cast<std::size_t>((left + x) * unit + px)] = 0xff000000u;
            }
        }
        // Shorter codes are drawn from the top border down, leaving white below them.
        left += code.width + options.quietModules;
    }
    return media::Image::fromPixels(width, height, 1.0, std::move(pixels))->pngData();
}

std::optional<std::string> qrPicturePng(const std::string& text, QrPictureOptions options)
{
    return qrPicturesPng({ text }, options);
}

bool writeQrPicture(const std::string& text, const std::filesystem::path& file, QrPictureOptions options)
{
    const auto png = qrPicturePng(text, options);
    if (!png)
        return false;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png->data(), static_cast<std::streamsize>(png->size()));
    return static_cast<bool>(out.flush());
}

} // namespace refserver

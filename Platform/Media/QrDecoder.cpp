/*
 * Finds QR codes in a picture with zbar. decodeQrCodes composites the premultiplied pixels over
 * white and reduces them to 8-bit luma. decodeQrCodesInGrey then builds a scanner and an image for
 * each call, scans for QR symbols only, copies out their texts and destroys both objects.
 */
#include "Platform/Media/QrDecoder.h"

#include <zbar.h>

namespace media {

std::vector<std::string> decodeQrCodesInGrey(int width, int height, const std::vector<std::uint8_t>& grey)
{
    std::vector<std::string> texts;
    // grey must hold at least width × height bytes; any extra bytes are ignored.
    if (width <= 0 || height <= 0 || grey.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return texts;
    zbar::zbar_image_scanner_t* scanner = zbar::zbar_image_scanner_create();
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    // Every symbology is disabled first, then QR alone is enabled.
    zbar::zbar_image_scanner_set_config(scanner, zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::zbar_image_t* image = zbar::zbar_image_create();
    // Y800 is a single 8-bit grey plane, which matches the grey buffer.
    zbar::zbar_image_set_format(image, zbar_fourcc('Y', '8', '0', '0'));
    zbar::zbar_image_set_size(image, static_cast<unsigned>(width), static_cast<unsigned>(height));
    // zbar only reads the pixels; the data is not handed over (no cleanup function).
    zbar::zbar_image_set_data(image, grey.data(), static_cast<unsigned long>(width) * static_cast<unsigned long>(height),
                              nullptr);
    // A count of zero (nothing found) or a negative value (an error) leaves texts empty.
    if (zbar::zbar_scan_image(scanner, image) > 0) {
        for (const zbar::zbar_symbol_t* symbol = zbar::zbar_image_first_symbol(image); symbol;
             symbol = zbar::zbar_symbol_next(symbol)) {
            if (zbar::zbar_symbol_get_type(symbol) != zbar::ZBAR_QRCODE)
                continue;
            // The explicit length keeps texts that contain zero bytes whole.
            texts.emplace_back(zbar::zbar_symbol_get_data(symbol), zbar::zbar_symbol_get_data_length(symbol));
        }
    }
    zbar::zbar_image_destroy(image);
    zbar::zbar_image_scanner_destroy(scanner);
    return texts;
}

std::vector<std::string> decodeQrCodes(const Image* picture)
{
    if (!picture || picture->pixelWidth() <= 0 || picture->pixelHeight() <= 0)
        return {};
    const int width = picture->pixelWidth();
    const int height = picture->pixelHeight();
    const auto& argb = picture->pixels();
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // If pixels() holds fewer than width × height entries, the remaining grey bytes stay 0, which
    // reads as black.
    for (std::size_t i = 0; i < grey.size() && i < argb.size(); ++i) {
        const std::uint32_t p = argb[i];
        const std::uint32_t a = p >> 24;
        // Premultiplied over white: transparent pixels read as paper.
        const std::uint32_t r = ((p >> 16) & 0xff) + (255 - a);
        const std::uint32_t g = ((p >> 8) & 0xff) + (255 - a);
        const std::uint32_t b = (p & 0xff) + (255 - a);
        // The weights 299, 587 and 114 sum to 1000, so an all-255 pixel stays 255; min caps any
        // larger result.
        grey[i] = static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (r * 299 + g * 587 + b * 114) / 1000));
    }
    return decodeQrCodesInGrey(width, height, grey);
}

} // namespace media

/*
 * Decodes the bytes with decodeAny and wraps the pixels as an Image whose scale shrinks by the
 * same ratio as any reduction.
 */
#include "Platform/Media/ImageDecode.h"

namespace media {

ImagePtr imageFromData(std::string_view bytes, double scale, PixelBox cover)
{
    auto pixels = decodeAny(bytes, cover);
    if (!pixels)
        return nullptr;
    double pixelScale = scale > 0 ? scale : 1.0;
    // Example: 1000 source pixels decoded to 250 at scale 1 give scale 0.25.
    if (pixels->sourceWidth > 0 && pixels->width < pixels->sourceWidth)
        pixelScale *= static_cast<double>(pixels->width) / pixels->sourceWidth;
    return Image::fromPixels(pixels->width, pixels->height, pixelScale, std::move(pixels->argb));
}

} // namespace media

/*
 * Decodes server bytes at scale 1, reduced to cover a box; any reduction lowers the scale by the
 * pixels' ratio, so a scale below 1 marks a reduced picture.
 */
#include "Platform/Media/ImageLoaderDecode.h"

#include "Platform/Media/ImageDecode.h"
#include "Platform/Media/PixelReducer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace media {

namespace {

// Server pictures are drawn at 1 point per pixel, as the platform did for downloaded pictures.
constexpr double kServerPictureScale = 1.0;

} // namespace

bool servesBox(const Image& image, PixelBox box)
{
    // A scale of 1 or more means the picture was not reduced, so it serves any box.
    const bool whole = image.scale() >= kServerPictureScale;
    if (whole)
        return true;
    // A reduced picture does not serve an unknown box, which asks for the whole picture.
    return box.isKnown() && image.pixelWidth() >= box.width && image.pixelHeight() >= box.height;
}

ImagePtr reducedToCover(const ImagePtr& image, PixelBox box)
{
    if (!image || !box.isKnown() || image->pixelWidth() <= 0 || image->pixelHeight() <= 0)
        return image;
    const PixelBox target = coverSize(image->pixelWidth(), image->pixelHeight(), box);
    if (target.width == image->pixelWidth() && target.height == image->pixelHeight())
        return image;
    PixelReducer reducer(image->pixelWidth(), image->pixelHeight(), target.width, target.height);
    for (int y = 0; y < image->pixelHeight(); ++y)
        reducer.addRow(image->pixels().data() + static_cast<size_t>(y) * image->pixelWidth());
    // Fewer pixels per point: the picture keeps its size in points.
    const double scale = image->scale() * target.width / image->pixelWidth();
    return Image::fromPixels(target.width, target.height, scale, std::move(reducer).finish().argb);
}

ImagePtr decodeForBox(std::string_view bytes, PixelBox box)
{
    return imageFromData(bytes, kServerPictureScale, box);
}

} // namespace media

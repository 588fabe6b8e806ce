#include "Platform/Media/ImageLoaderDecode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace media {

namespace {

// Server pictures are drawn at 1 point per pixel, as the platform did for downloaded pictures.
constexpr double kServerPictureScale = 1.0;

// Each target pixel is the average of the source pixels it covers; averaging
// premultiplied channels keeps transparent edges right.
std::vector<uint32_t> boxFiltered(const Image& image, int width, int height)
{
    const int sourceWidth = image.pixelWidth();
    const int sourceHeight = image.pixelHeight();
    const auto& source = image.pixels();
    std::vector<uint32_t> out(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int top = static_cast<int>(static_cast<long long>(y) * sourceHeight / height);
        const int bottom = std::max(top + 1, static_cast<int>(static_cast<long long>(y + 1) * sourceHeight / height));
        for (int x = 0; x < width; ++x) {
            const int left = static_cast<int>(static_cast<long long>(x) * sourceWidth / width);
            const int right = std::max(left + 1, static_cast<int>(static_cast<long long>(x + 1) * sourceWidth / width));
            uint64_t sums[4] = { 0, 0, 0, 0 };
            for (int sy = top; sy < bottom; ++sy) {
                const uint32_t* row = source.data() + static_cast<size_t>(sy) * sourceWidth;
                for (int sx = left; sx < right; ++sx)
                    for (int channel = 0; channel < 4; ++channel)
                        sums[channel] += (row[sx] >> (channel * 8)) & 0xFFu;
            }
            const uint64_t count = static_cast<uint64_t>(bottom - top) * (right - left);
            uint32_t pixel = 0;
            for (int channel = 0; channel < 4; ++channel)
                pixel |= static_cast<uint32_t>((sums[channel] + count / 2) / count) << (channel * 8);
            out[static_cast<size_t>(y) * width + x] = pixel;
        }
    }
    return out;
}

} // namespace

bool servesBox(const Image& image, PixelBox box)
{
    const bool whole = image.scale() >= kServerPictureScale;
    if (whole)
        return true;
    return box.isKnown() && image.pixelWidth() >= box.width && image.pixelHeight() >= box.height;
}

ImagePtr reducedToCover(const ImagePtr& image, PixelBox box)
{
    if (!image || !box.isKnown() || image->pixelWidth() <= 0 || image->pixelHeight() <= 0)
        return image;
    const double factor = std::max(static_cast<double>(box.width) / image->pixelWidth(),
                                   static_cast<double>(box.height) / image->pixelHeight());
    if (factor >= 1.0)
        return image;
    const int width = std::clamp(static_cast<int>(std::ceil(image->pixelWidth() * factor)), 1, image->pixelWidth());
    const int height = std::clamp(static_cast<int>(std::ceil(image->pixelHeight() * factor)), 1, image->pixelHeight());
    if (width == image->pixelWidth() && height == image->pixelHeight())
        return image;
    // Fewer pixels per point: the picture keeps its size in points.
    const double scale = image->scale() * width / image->pixelWidth();
    return Image::fromPixels(width, height, scale, boxFiltered(*image, width, height));
}

ImagePtr decodeForBox(std::string_view bytes, PixelBox box)
{
    return reducedToCover(Image::fromData(bytes, kServerPictureScale), box);
}

} // namespace media

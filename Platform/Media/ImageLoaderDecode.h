#pragma once
// Decoding for the image loader: a picture is kept at most at the pixels its
// view shows (the view's size at the screen's scale), so a 6300² icon shown at
// 50 points holds 100² pixels, not 6300². The reduced picture keeps its size in
// points (its scale grows), so layouts that read the picture's size do not change.

#include "Platform/Media/Image.h"
#include "Platform/Media/ImageCodec.h"

#include <string_view>

namespace media {

// Null when the bytes do not decode. Any thread.
ImagePtr decodeForBox(std::string_view bytes, PixelBox box);
// The picture reduced to just cover box (both sides at least the box's,
// proportions kept); the same picture when it is no larger or box is unknown.
ImagePtr reducedToCover(const ImagePtr& image, PixelBox box);
// Whether a picture already decoded serves a view of that box as well as a new decoding would.
bool servesBox(const Image& image, PixelBox box);

} // namespace media

#pragma once
// A picture from PNG or JPEG bytes decoded no larger than it is shown: reduced
// while it is read to just cover the pixels given, it keeps its size in
// points (its scale grows).

#include "Platform/Media/Image.h"
#include "Platform/Media/ImageCodec.h"

#include <string_view>

namespace media {

// nullptr when the bytes do not decode; cover unknown: the picture whole, as Image::fromData. Any thread.
ImagePtr imageFromData(std::string_view bytes, double scale, PixelBox cover);

} // namespace media

#pragma once
// A picture's bytes made on the global queue, as pictures are decoded there:
// a photo of tens of millions of pixels takes the main thread far longer than
// a frame to encode.

#include "Platform/Media/Image.h"

#include <functional>
#include <optional>
#include <string>

namespace media {

// How a picture is written: PNG, or JPEG at a quality from 0 to 1.
struct PictureEncoding {
    enum class Format { Png, Jpeg };
    Format format { Format::Png };
    double quality { 1.0 };

    static PictureEncoding png() { return {}; }
    static PictureEncoding jpeg(double quality) { return { Format::Jpeg, quality }; }
};

// The picture's bytes, as Image::pngData or Image::jpegData give them, made
// on the global queue: done runs on the main loop with them (nullopt when the
// picture, or no picture, does not encode). The queue is first in, first out,
// so encodes end in the order they were asked for. Until done is posted the
// loop counts the encode as outstanding I/O, so RunLoop::settle waits for it.
void encodeInBackground(ImagePtr picture, PictureEncoding encoding, std::function<void(std::optional<std::string>)> done);

} // namespace media

#pragma once
// Encoded picture bytes to premultiplied ARGB32 pixels and back: PNG through
// libpng (encoding through Cairo), JPEG through libjpeg-turbo (a JPEG of inks,
// CMYK or YCCK, comes out as the light they leave). Pictures arrive
// from servers, so decoding refuses a picture whose header declares more than
// kMaxDecodedPixels, before any pixel memory is taken. A picture shown small
// is decoded small: given the pixels it covers, a decoder reduces the picture
// while it reads it, and never holds it at full size (an interlaced PNG, whose
// rows arrive in passes, excepted).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace media {

struct Pixels {
    int width { 0 };
    int height { 0 };
    std::vector<uint32_t> argb; // premultiplied, row after row, no padding
    // The picture's own width, before a decoder reduced it (0: width).
    int sourceWidth { 0 };
};

// The pixels a view shows; 0 by 0 when unknown (the picture is kept whole).
struct PixelBox {
    int width { 0 };
    int height { 0 };
    bool isKnown() const { return width > 0 && height > 0; }
};

// The largest picture a decoder accepts, in pixels.
inline constexpr long long kMaxDecodedPixels = 40'000'000;

// The size a picture's header declares, read before anything is decoded: a
// small file can declare a picture that needs gigabytes.
struct PictureSize {
    uint32_t width { 0 };
    uint32_t height { 0 };
    bool isDecodable() const
    {
        return width > 0 && height > 0 && static_cast<unsigned long long>(width) * height <= kMaxDecodedPixels;
    }
};

// From the IHDR chunk; nullopt when the bytes do not start as a PNG does.
std::optional<PictureSize> declaredPngSize(std::string_view bytes);

bool looksLikePng(std::string_view bytes);
bool looksLikeJpeg(std::string_view bytes);

// cover: the decoded picture is reduced to just cover it (see coverSize);
// unknown, the picture comes whole.
std::optional<Pixels> decodePng(std::string_view bytes, PixelBox cover = {});
std::optional<Pixels> decodeJpeg(std::string_view bytes, PixelBox cover = {});
// At most kMaxConcurrentDecodes of these run at once, whatever the threads:
// each may hold a picture's buffers, and ten at once must not hold ten.
std::optional<Pixels> decodeAny(std::string_view bytes, PixelBox cover = {});
inline constexpr int kMaxConcurrentDecodes = 2;
// How many pictures decodeAny decoded on the calling thread, so far.
unsigned long long decodesOnThisThread();

std::optional<std::string> encodePng(const Pixels& pixels);
// quality from 0 to 1 (libjpeg 0..100). Transparent areas come out black.
std::optional<std::string> encodeJpeg(const Pixels& pixels, double quality);
// How many pictures encodePng and encodeJpeg encoded on the calling thread, so far.
unsigned long long encodesOnThisThread();

} // namespace media

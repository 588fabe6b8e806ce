#pragma once
// Encoded picture bytes to premultiplied ARGB32 pixels and back: PNG through
// Cairo, JPEG through libjpeg-turbo. Pictures arrive from servers, so decoding
// refuses a picture whose header declares more than kMaxDecodedPixels, before
// any pixel memory is taken.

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

std::optional<Pixels> decodePng(std::string_view bytes);
std::optional<Pixels> decodeJpeg(std::string_view bytes);
std::optional<Pixels> decodeAny(std::string_view bytes);

std::optional<std::string> encodePng(const Pixels& pixels);
// quality from 0 to 1 (libjpeg 0..100). Transparent areas come out black.
std::optional<std::string> encodeJpeg(const Pixels& pixels, double quality);

} // namespace media

#pragma once
// Encoded picture bytes to premultiplied ARGB32 pixels and back: PNG through
// Cairo, JPEG through libjpeg-turbo. Pictures arrive from servers, so decoding
// refuses sizes that would need absurd amounts of memory.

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

bool looksLikePng(std::string_view bytes);
bool looksLikeJpeg(std::string_view bytes);

std::optional<Pixels> decodePng(std::string_view bytes);
std::optional<Pixels> decodeJpeg(std::string_view bytes);
std::optional<Pixels> decodeAny(std::string_view bytes);

std::optional<std::string> encodePng(const Pixels& pixels);
// quality from 0 to 1 (libjpeg 0..100). Transparent areas come out black.
std::optional<std::string> encodeJpeg(const Pixels& pixels, double quality);

} // namespace media

#pragma once
// The codecs' encoders as Image reads them: over pixels another owner keeps,
// in place, so a picture of tens of millions of pixels is not copied whole
// before it is encoded. And the codecs' own tally of what they encode, per
// thread, behind encodesOnThisThread().

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace media::detail {

// argb: width * height premultiplied pixels, row after row, no padding;
// nullopt when it holds any other number of them.
std::optional<std::string> encodePng(std::span<const uint32_t> argb, int width, int height);
std::optional<std::string> encodeJpeg(std::span<const uint32_t> argb, int width, int height, double quality);

void countEncodeOnThisThread();

} // namespace media::detail

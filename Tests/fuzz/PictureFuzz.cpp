// libFuzzer target: any bytes as a downloaded picture, PNG or JPEG, headers
// and bodies. Decoding refuses what it cannot read and never takes more
// memory than the picture limit allows.

#include "Platform/Media/Image.h"
#include "Platform/Media/ImageCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    (void)media::declaredPngSize(bytes);
    const auto pixels = media::decodeAny(bytes);
    if (pixels && (static_cast<long long>(pixels->width) * pixels->height > media::kMaxDecodedPixels
                   || pixels->argb.size() != static_cast<std::size_t>(pixels->width) * pixels->height))
        __builtin_trap();
    if (auto image = media::Image::fromData(bytes, 2.0))
        (void)image->size();
    return 0;
}

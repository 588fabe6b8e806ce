#pragma once
// Encoded pictures of the kinds the app's own encoders never write (grey,
// grey with alpha, palette, 16-bit, interlaced PNG; grey JPEG), so the
// decoders can be tried on each.

#include <cstdint>
#include <string>
#include <vector>

namespace mediatest {

struct PngKind {
    const char* what;
    int colorType; // PNG_COLOR_TYPE_*
    int bitDepth;
    bool interlaced;
};

// samples: width * height * channels samples of the colour type (palette: indices),
// each a byte, or two bytes big-endian at depth 16.
std::string writePng(int width, int height, const PngKind& kind, const std::vector<uint8_t>& samples,
                     const std::vector<uint8_t>& paletteRgb = {});

std::string writeGreyJpeg(int width, int height, const std::vector<uint8_t>& grey, int quality = 95);

} // namespace mediatest

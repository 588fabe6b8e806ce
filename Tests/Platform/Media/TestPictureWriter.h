#pragma once
// Encoded pictures of the kinds the app's own encoders never write (grey,
// grey with alpha, palette, 16-bit, interlaced PNG; grey JPEG; JPEG of inks
// as cameras and editors write them), so the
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

// A JPEG of inks: kept as CMYK or turned into YCCK by libjpeg, with or
// without Adobe's marker (YCCK always has it).
struct InkJpegKind {
    const char* what;
    bool ycck;
    bool adobeMarker;
};

// inks: width * height * 4 samples, C, M, Y, K, as the file is to store them.
std::string writeInkJpeg(int width, int height, const InkJpegKind& kind, const std::vector<uint8_t>& inks, int quality = 100);

} // namespace mediatest

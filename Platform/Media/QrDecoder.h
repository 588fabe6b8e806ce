#pragma once
// QR codes in a picture, read with zbar (QR only, no other symbologies).
// Thread-safe: each call has its own scanner, so decoding can run off the
// main thread.

#include "Platform/Media/Image.h"

#include <string>
#include <vector>

namespace media {

// The texts of the QR codes found, in zbar's order; none for a picture
// without codes (or nullptr).
std::vector<std::string> decodeQrCodes(const Image* picture);
// Eight-bit grey pixels, row after row.
std::vector<std::string> decodeQrCodesInGrey(int width, int height, const std::vector<std::uint8_t>& grey);

} // namespace media

#pragma once
// QR-code pictures for the reference peers and the tests: a text encoded with
// libqrencode and drawn black on white, with the quiet zone the standard asks
// for, as PNG bytes.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace refserver {

struct QrPictureOptions {
    int modulePixels { 8 };  // pixels per module side
    int quietModules { 4 };  // the white border, in modules
};

// PNG bytes of the code, or nullopt when the text cannot be encoded.
std::optional<std::string> qrPicturePng(const std::string& text, QrPictureOptions options = {});
// Several codes side by side in one picture (for a camera that sees more than one).
std::optional<std::string> qrPicturesPng(const std::vector<std::string>& texts, QrPictureOptions options = {});
// Writes the PNG; false when it cannot be encoded or written.
bool writeQrPicture(const std::string& text, const std::filesystem::path& file, QrPictureOptions options = {});

} // namespace refserver

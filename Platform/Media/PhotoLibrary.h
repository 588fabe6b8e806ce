#pragma once
// The device's photo library and camera as this platform has them: the library
// is a folder of PNG and JPEG files (setting PHOTO_LIBRARY, a path relative to
// the data directory unless absolute), and the camera, present only when the
// setting CAMERA is 1, "takes" its pictures from that same folder.

#include "Platform/Media/Image.h"
#include "Platform/Media/ImageCodec.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media {

class PhotoLibrary {
public:
    static std::filesystem::path folder();
    // The photos in the folder, PNG and JPEG by their extension, in file-name order.
    static std::vector<std::filesystem::path> photos();
    static bool hasCamera();
    static bool isPhoto(const std::filesystem::path& path);
    // The decoded picture, or nullptr when the file is missing, too large or
    // does not decode; with cover known, reduced to just cover those pixels.
    static ImagePtr load(const std::filesystem::path& path, PixelBox cover = {});
    // Whether the file may hold a picture that loads: a PNG or JPEG of a size
    // that decodes, by its first bytes only (load still tells for sure).
    static bool looksLoadable(const std::filesystem::path& path);
    // The same on the global queue: done runs on the main loop with the picture
    // (nullptr when it does not load). Nothing is read once wanted has expired.
    static void loadInBackground(const std::filesystem::path& path, PixelBox cover, std::weak_ptr<const void> wanted,
                                 std::function<void(ImagePtr)> done);
    // What a picked photo is known by afterwards ("assets-library://asset/asset.PNG?id=NAME&ext=PNG").
    static std::string referenceURL(const std::filesystem::path& path);

    // A photo file larger than this is refused before it is read.
    static constexpr std::uintmax_t kMaxFileBytes = 32u * 1024 * 1024;
};

} // namespace media

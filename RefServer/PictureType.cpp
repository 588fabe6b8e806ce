/*
 * Tells PNG, JPEG and GIF apart by their leading signature bytes alone and returns string literals
 * that last for the whole program; empty, short or unmatched input gives nullopt.
 */
#include "RefServer/PictureType.h"

namespace refserver {

std::optional<PictureType> pictureTypeOf(std::string_view bytes)
{
    constexpr std::string_view png("\x89PNG\r\n\x1a\n", 8);
    constexpr std::string_view jpeg("\xFF\xD8\xFF", 3); // start of image, then the first marker
    if (bytes.starts_with(png))
        return PictureType { "image/png", ".png" };
    if (bytes.starts_with(jpeg))
        return PictureType { "image/jpeg", ".jpg" };
    if (bytes.starts_with("GIF87a") || bytes.starts_with("GIF89a"))
        return PictureType { "image/gif", ".gif" };
    return std::nullopt;
}

} // namespace refserver

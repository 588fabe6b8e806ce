#pragma once
// What an uploaded file is, told by its first bytes alone: the name and the
// type a client gives it are its own word, and a page or a script called
// "a.png" must not come back from this server as anything but refused.

#include <optional>
#include <string_view>

namespace refserver {

struct PictureType {
    const char* contentType; // "image/png"
    const char* extension;   // ".png"
};

// PNG, JPEG or GIF by their signatures; nullopt for anything else.
std::optional<PictureType> pictureTypeOf(std::string_view bytes);

} // namespace refserver

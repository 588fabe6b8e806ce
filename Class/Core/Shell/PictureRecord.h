#pragma once
// A record of a reply that names one picture under "pic": the side menu's
// background and the launch cover's picture.

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

class PictureRecord {
public:
    std::string pic; // as text, the way the side menu's background stores it
    // The same as the picture loader reads it: unset for a null (nothing is loaded).
    std::optional<std::string> picAddress { std::string() };

    static PictureRecord fromReplyElement(const foundation::Json& element)
    {
        return { foundation::textOf(element, "pic"), foundation::pictureAddressOf(element, "pic") };
    }
};

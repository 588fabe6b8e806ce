#pragma once
// One club as the club lists give it: the clubs home's grid and the club
// search's results.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class club {
public:
    long long id1 { 0 }; // "id"
    // The picture address as the picture loader reads it: unset for a null
    // (nothing is loaded), "" for a missing value or one that is no text.
    std::optional<std::string> icon;
    std::string name;
    std::string descriptions;
    std::string school_name;
    int type { 0 }; // the lists do not set it

    static std::shared_ptr<club> fromReplyElement(const foundation::Json& element);
};

using clubPtr = std::shared_ptr<club>;

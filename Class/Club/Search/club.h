#pragma once
// One result of the club search.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

class club {
public:
    long long id1 { 0 };
    std::string icon;
    std::string name;
    std::string descriptions;
    int type { 0 }; // the search does not set it

    static std::shared_ptr<club> fromReplyElement(const foundation::Json& element);
};

using clubPtr = std::shared_ptr<club>;

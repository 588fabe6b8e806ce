#pragma once
// One app as every app list keeps it, read from one element of an app-store
// list reply. Texts come as they are; the rating reads a number or numeric
// text, and anything else reads 0.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>

class listApp {
public:
    std::string name;
    std::string logo;  // address of the icon picture
    std::string appid; // the App Store id
    float hot { 0 };   // rating, 0 to 5

    static std::shared_ptr<listApp> fromReplyElement(const foundation::Json& element);
};

using listAppPtr = std::shared_ptr<listApp>;

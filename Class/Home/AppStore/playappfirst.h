#pragma once
// The app an app grid item shows and hands to its target.

#include <memory>
#include <string>

class playappfirst {
public:
    std::string name;
    std::string logo;
    std::string id1;
};

using playappfirstPtr = std::shared_ptr<playappfirst>;

#pragma once
// A record of quantities: all, already done and left, as texts.

#include <string>

class shuliang {
public:
    std::string all;
    std::string alredy;
    std::string left;
};

#pragma once
// An app with its launch scheme and order, as the app-store server describes
// one. Nothing in this version fills or reads it.

#include <string>

class PlayApp {
public:
    std::string name;
    std::string logo;
    std::string scheme;
    std::string appid;
    std::string seq;
    std::string hot;
};

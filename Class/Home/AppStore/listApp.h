#pragma once
// One app as every app list keeps it, read from one element of an app-store
// list reply. Texts come as they are; the rating reads a number or numeric
// text, and anything else reads 0.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <vector>

class listApp {
public:
    std::string name;
    std::string logo;  // address of the icon picture
    std::string appid; // the App Store id
    float hot { 0 };   // rating, 0 to 5
    long long id { 0 }; // the paging key of the category list
    std::string asReceived; // the element as it came, for the lists' refresh log

    static std::shared_ptr<listApp> fromReplyElement(const foundation::Json& element);
};

using listAppPtr = std::shared_ptr<listApp>;

// The refresh log's text of a list's last app: as it came, "(null)" for none.
std::string lastAppForLog(const std::vector<listAppPtr>& apps);

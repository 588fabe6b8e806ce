#pragma once
// One school news item, read from one element of a news list reply (the news
// tabs' list and the news cards).

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>

class SchoolNews {
public:
    std::string id;
    long long pagingId { 0 }; // "id" as a number: the news cards page by it
    std::string title;
    std::string intro;
    std::string create_time;
    // The pictures of the row and of the card: unset when null (nothing is
    // loaded), "" when missing (the placeholder shows).
    std::optional<std::string> logo { std::string() };
    std::optional<std::string> pic { std::string() };
    std::optional<std::string> url;  // unset when missing: the default page opens
    std::string asReceived;          // the element as it came, for the refresh log

    static std::shared_ptr<SchoolNews> fromReplyElement(const foundation::Json& element);
};

using SchoolNewsPtr = std::shared_ptr<SchoolNews>;

#pragma once
// One market item as the market lists give it (the newest items, a
// category's items, the student's own items, the search). Fields read the
// forgiving way: a null, missing or wrong-typed field is empty text or 0.

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

class MarketItem {
public:
    // The paging key that asks for the newest page.
    static constexpr long long kNewestPage = std::numeric_limits<std::int64_t>::max();

    long long id { 0 }; // as a signed 64-bit integer: the paging key of the next page
    std::string name;
    std::string create_time;
    std::string price;
    std::string old; // the condition code
    std::string bz;  // the details
    std::string student_mobile;
    // The picture address as the picture loader reads it: unset for a null,
    // "" for a missing value or one that is no text.
    std::optional<std::string> pic { std::string() };

    // "¥" directly followed by the price.
    std::string priceText() const { return "¥" + price; }

    static std::shared_ptr<MarketItem> fromReplyElement(const foundation::Json& element);
};

using MarketItemPtr = std::shared_ptr<MarketItem>;

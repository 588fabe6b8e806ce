#pragma once
// A market item stays the JSON object the server sent (there is no model
// class); these read its fields the forgiving way, so a null, missing or
// wrong-typed field reads as empty text or 0.

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <limits>
#include <string>

struct MarketItem {
    // The paging key that asks for the newest page.
    static constexpr long long kNewestPage = std::numeric_limits<std::int64_t>::max();

    // "id" as a signed 64-bit integer (the paging key of the next page).
    static long long itemId(const foundation::Json& item) { return foundation::int64Of(item, "id"); }
    static std::string text(const foundation::Json& item, const char* field) { return foundation::textOf(item, field); }
    // "¥" directly followed by the price.
    static std::string priceText(const foundation::Json& item) { return "¥" + text(item, "price"); }
};

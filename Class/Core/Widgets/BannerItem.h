#pragma once
// One item of a banner carousel, as every banner reply lists it: the home
// banners, the school's advertisements, the news tabs' banners, the clubs
// banner and the app promotions. Each carousel shows one of the two picture
// fields; a tap opens the item's page.

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>
#include <vector>

class BannerItem {
public:
    // Picture addresses as the picture loader takes them
    // (foundation::pictureAddressOf): unset for a null, so the page keeps
    // what it shows; "" when missing, so the background shows.
    std::optional<std::string> pic;
    std::optional<std::string> banner_pic; // the news tabs' carousel reads this one
    std::string picText;                   // "pic" as text, the way the home banner's web page keeps it
    // Unset when missing (the web page screen opens its default page); a null is "".
    std::optional<std::string> url;
    long long id { 0 }; // the item's id, whole up to 64 bits: a click event names it

    // Any element gives an item, so a carousel has a page for every element of
    // the list; one that is no object is an item without picture or page.
    static BannerItem fromReplyElement(const foundation::Json& element);

    bool operator==(const BannerItem&) const = default;
};

using BannerList = std::vector<BannerItem>;

#pragma once
// One activity as Huodong/getHuodong3 lists it.

#include "Platform/Foundation/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class sctivity {
public:
    std::string title;
    std::string imageUrl; // "pic"
    // "pic" as the picture loader takes it (foundation::pictureAddressOf):
    // unset for a null, so a cell keeps the picture it shows.
    std::optional<std::string> picture;
    // Unset when the reply has no "url" or a null one: the activity has no
    // page. An empty text is a page address all the same (a blank page).
    std::optional<std::string> url;
    std::string create_time;
    std::int32_t praise { 0 };
    std::int32_t is_new { 0 };
    std::int32_t is_hot { 0 };
    long long huodong_id { 0 }; // "id", whole up to 64 bits: the like and the click event send it back
    std::int32_t login_type { 0 };
    std::string start_time; // "create_time"
    std::string end_time;

    // Texts read null or missing as "" (the page address excepted), whole
    // numbers (numbers or numeric text) as 0, so no element of a reply can
    // break a row.
    static std::shared_ptr<sctivity> fromReplyElement(const foundation::Json& element);

    // The row's date range: both server times with "-" turned into "/" and cut
    // to 10 characters (UTF-16 units), joined by "-".
    std::string timeText() const;
    // One date of the range.
    static std::string dateText(const std::string& serverTime);
};

using sctivityPtr = std::shared_ptr<sctivity>;

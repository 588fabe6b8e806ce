#pragma once
// One row of a campus list (colleges, specialties, rules, the information
// pages), read from one element of the list reply. An element that is no
// object is no row.

#include "Platform/Foundation/Value.h"

#include <optional>
#include <string>

class CampusRow {
public:
    std::string id;            // what the next list is asked for
    long long pagingId { 0 };  // "id" as a number: the rule list pages by it
    std::string name;
    std::string direct;        // a specialty's direction
    std::string create_time;   // a rule's date
    std::optional<std::string> url;       // unset when missing, "" when null
    std::optional<std::string> descp_url; // unset when missing, "" when null
    bool hasDescription { false };        // "descp_url" is there and not null

    // No row for an element that is no object.
    static std::optional<CampusRow> fromReplyElement(const foundation::Json& element);
};

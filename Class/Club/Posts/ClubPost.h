#pragma once
// One club post as Organization/getOrganizationBar lists it.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <string>
#include <vector>

class ClubPost {
public:
    static constexpr int kPinned = 2;

    int stick { 0 };
    std::string name; // the title
    std::string content;
    std::string create_time;
    std::string user_head;
    std::string user_name;
    std::vector<std::string> picArr;
    long long clubId { 0 }; // the post's own id
    int praise { 0 };
    int rePlay_count { 0 };

    bool isPinned() const { return stick == kPinned; }

    // Integers come as numbers or decimal text; a "pic1" that is missing or
    // no list gives no pictures, and its entries that are no text are skipped.
    static std::shared_ptr<ClubPost> fromReplyElement(const foundation::Json& element);
};

using ClubPostPtr = std::shared_ptr<ClubPost>;

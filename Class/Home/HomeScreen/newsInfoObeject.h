#pragma once
// One school notice as Menu/getHomeInferiorPicture lists it. The expanded
// flag lives here rather than in the cell, so a row keeps its state when its
// cell is reused for another row.

#include "Platform/Foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class newsInfoObeject {
public:
    std::string title;
    std::string content;
    std::vector<std::string> picArr; // picture addresses, in reply order
    std::string time;                // "create_time", as the server writes it
    std::string pusherl;             // "publisher"
    std::optional<std::string> url; // unset when the element has none: the default page opens
    std::string ID;
    bool isShow_Desc { false };

    // A notice from one reply element. Null, missing or wrong-typed fields
    // read as empty, except a missing "url", which stays unset; a "pic1" that
    // is no list means no pictures, and entries of it that are no text are skipped.
    static std::shared_ptr<newsInfoObeject> fromReplyElement(const foundation::Json& element);
};

using newsInfoObejectPtr = std::shared_ptr<newsInfoObeject>;

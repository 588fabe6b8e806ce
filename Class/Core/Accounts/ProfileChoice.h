#pragma once
// One entry of the profile form's college, specialty or grade list: the name
// the field shows and the id the form stores and sends, kept as the reply
// gives it (text or number).

#include "Class/Core/Requests/ReplyValue.h"

#include "Platform/Foundation/Value.h"

#include <string>

class ProfileChoice {
public:
    std::string name;
    ReplyValue id;

    static ProfileChoice fromReplyElement(const foundation::Json& element);
};

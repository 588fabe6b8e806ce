#pragma once
// One school of the school lists (hot schools, search results): its name and
// its id as the reply gives it, text or number. The chosen school travels in
// "selectedSchoolNotice" as its userInfo, and the forms store the id as it came.

#include "Class/Core/Requests/ReplyValue.h"

#include "Platform/Foundation/Value.h"

#include <string>

class School {
public:
    std::string name;
    ReplyValue id;

    static School fromReplyElement(const foundation::Json& element);
    // The school a "selectedSchoolNotice" names (its userInfo is the school object).
    static School fromNoticeInfo(const foundation::Json& userInfo) { return fromReplyElement(userInfo); }
    // The userInfo of the notice that names this school.
    foundation::Json noticeInfo() const;
};

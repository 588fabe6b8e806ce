/*
 * Turns a school object from a reply or a notice into a School and back into the notice's
 * userInfo.
 */
#include "Class/Core/Accounts/School.h"

School School::fromReplyElement(const foundation::Json& element)
{
    School school;
    school.name = foundation::textOf(element, "name");
    school.id = ReplyValue::member(element, "id");
    return school;
}

foundation::Json School::noticeInfo() const
{
    foundation::Json info = { { "name", name } };
    // A missing id is left out, so the userInfo carries only "name", and fromNoticeInfo reads the
    // id as missing again.
    if (!id.isMissing())
        info["id"] = id.received();
    return info;
}

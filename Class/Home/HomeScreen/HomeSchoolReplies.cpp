/*
 * Turns one reply element into a SchoolLogo or an UpdateInfo. newest_version is read only when its
 * key is present, while url and msg are always taken through textOf.
 */
#include "Class/Home/HomeScreen/HomeSchoolReplies.h"

SchoolLogo SchoolLogo::fromReplyElement(const foundation::Json& element)
{
    return { .logo = foundation::pictureAddressOf(element, "logo") };
}

UpdateInfo UpdateInfo::fromReplyElement(const foundation::Json& element)
{
    UpdateInfo info;
    if (foundation::has(element, "newest_version"))
        info.newest_version = foundation::int64Of(element, "newest_version");
    info.url = foundation::textOf(element, "url");
    info.msg = foundation::textOf(element, "msg");
    return info;
}

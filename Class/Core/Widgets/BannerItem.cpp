/*
 * Turns one element of a banner reply into a BannerItem, reading each field through the foundation
 * helpers, which decide what a missing or null field becomes.
 */
#include "Class/Core/Widgets/BannerItem.h"

BannerItem BannerItem::fromReplyElement(const foundation::Json& element)
{
    BannerItem item;
    item.pic = foundation::pictureAddressOf(element, "pic");
    item.banner_pic = foundation::pictureAddressOf(element, "banner_pic");
    // "pic" is read twice: once as a picture address, once as plain text.
    item.picText = foundation::textOf(element, "pic");
    item.url = foundation::optionalTextOf(element, "url");
    item.id = foundation::int64Of(element, "id");
    return item;
}

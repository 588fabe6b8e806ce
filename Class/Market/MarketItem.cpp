/*
 * Builds one MarketItem from a reply element field by field, using the foundation readers, so a
 * missing or wrong-typed field becomes empty text or 0.
 */
#include "Class/Market/MarketItem.h"


std::shared_ptr<MarketItem> MarketItem::fromReplyElement(const foundation::Json& element)
{
    auto item = std::make_shared<MarketItem>();
    item->id = foundation::int64Of(element, "id");
    item->name = foundation::textOf(element, "name");
    item->create_time = foundation::textOf(element, "create_time");
    item->price = foundation::textOf(element, "price");
    item->old = foundation::textOf(element, "old");
    item->bz = foundation::textOf(element, "bz");
    item->student_mobile = foundation::textOf(element, "student_mobile");
    item->pic = foundation::pictureAddressOf(element, "pic");
    return item;
}

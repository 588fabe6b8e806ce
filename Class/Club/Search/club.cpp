/*
 * Builds a shared club from one reply element, reading each field by its key; the reply's "id"
 * goes into id1, and type stays 0.
 */
#include "Class/Club/Search/club.h"


std::shared_ptr<club> club::fromReplyElement(const foundation::Json& element)
{
    auto result = std::make_shared<club>();
    result->id1 = foundation::int64Of(element, "id");
    result->icon = foundation::pictureAddressOf(element, "icon");
    result->name = foundation::textOf(element, "name");
    result->descriptions = foundation::textOf(element, "descriptions");
    result->school_name = foundation::textOf(element, "school_name");
    return result;
}

/*
 * Builds a shared notice from one reply element, copying each text field by its reply key and
 * taking only the text entries of the "pic1" list into picArr, in order.
 */
#include "Class/Home/HomeScreen/newsInfoObeject.h"

std::shared_ptr<newsInfoObeject> newsInfoObeject::fromReplyElement(const foundation::Json& element)
{
    auto notice = std::make_shared<newsInfoObeject>();
    notice->title = foundation::textOf(element, "title");
    notice->content = foundation::textOf(element, "content");
    notice->time = foundation::textOf(element, "create_time");
    notice->pusherl = foundation::textOf(element, "publisher");
    notice->url = foundation::optionalTextOf(element, "url");
    notice->ID = foundation::textOf(element, "id");
    const auto& pictures = foundation::member(element, "pic1");
    if (foundation::isList(pictures)) {
        for (const auto& picture : pictures) {
            // Other entries are dropped, so ["a.png", 3, "b.png"] yields two pictures.
            if (picture.is_string())
                notice->picArr.push_back(picture.get<std::string>());
        }
    }
    return notice;
}

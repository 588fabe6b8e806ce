/*
 * Builds a shared MessageItem from one reply element. It reads title, content and url as text, and
 * icon_url through pictureAddressOf so that a null stays unset.
 */
#include "Class/Core/SideMenu/MessageItem.h"


std::shared_ptr<MessageItem> MessageItem::fromReplyElement(const foundation::Json& element)
{
    auto message = std::make_shared<MessageItem>();
    message->title = foundation::textOf(element, "title");
    message->content = foundation::textOf(element, "content");
    message->icon_url = foundation::pictureAddressOf(element, "icon_url");
    message->url = foundation::textOf(element, "url");
    return message;
}

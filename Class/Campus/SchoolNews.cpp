#include "Class/Campus/SchoolNews.h"

std::shared_ptr<SchoolNews> SchoolNews::fromReplyElement(const foundation::Json& element)
{
    auto news = std::make_shared<SchoolNews>();
    news->id = foundation::textOf(element, "id");
    news->pagingId = foundation::int64Of(element, "id");
    news->title = foundation::textOf(element, "title");
    news->intro = foundation::textOf(element, "intro");
    news->create_time = foundation::textOf(element, "create_time");
    news->logo = foundation::pictureAddressOf(element, "logo");
    news->pic = foundation::pictureAddressOf(element, "pic");
    news->url = foundation::optionalTextOf(element, "url");
    // Replaced rather than thrown: a text that is no UTF-8 must not stop the list.
    news->asReceived = element.dump(-1, ' ', false, foundation::Json::error_handler_t::replace);
    return news;
}

/*
 * Turns one element of the post list into a shared ClubPost, reading its fields through the
 * foundation helpers.
 */
#include "Class/Club/Posts/ClubPost.h"

std::shared_ptr<ClubPost> ClubPost::fromReplyElement(const foundation::Json& element)
{
    auto post = std::make_shared<ClubPost>();
    post->stick = foundation::intOf(element, "stick");
    post->name = foundation::textOf(element, "title");
    post->content = foundation::textOf(element, "content");
    post->create_time = foundation::textOf(element, "create_time");
    post->user_head = foundation::textOf(element, "user_head");
    post->user_name = foundation::textOf(element, "user_name");
    // The pictures keep the order of "pic1".
    const auto& pictures = foundation::member(element, "pic1");
    if (foundation::isList(pictures)) {
        for (const auto& picture : pictures) {
            if (picture.is_string())
                post->picArr.push_back(picture.get<std::string>());
        }
    }
    // The element's "id" is stored in clubId.
    post->clubId = foundation::int64Of(element, "id");
    post->praise = foundation::intOf(element, "praise");
    post->rePlay_count = foundation::intOf(element, "reply_count");
    return post;
}

/*
 * Builds a ClubDetails from one reply element by reading each field through the foundation
 * helpers. The icon is read as a picture address, the url as optional text, user_state as an
 * integer and the rest as text.
 */
#include "Class/Club/Posts/ClubDetails.h"


std::shared_ptr<ClubDetails> ClubDetails::fromReplyElement(const foundation::Json& element)
{
    auto details = std::make_shared<ClubDetails>();
    details->icon = foundation::pictureAddressOf(element, "icon");
    details->name = foundation::textOf(element, "name");
    details->member = foundation::textOf(element, "member");
    details->invitation = foundation::textOf(element, "invitation");
    details->descriptions = foundation::textOf(element, "descriptions");
    details->url = foundation::optionalTextOf(element, "url");
    details->user_state = foundation::intOf(element, "user_state");
    return details;
}

/*
 * Maps one reply list element, taking "name" as text and keeping "id" as received.
 */
#include "Class/Core/Accounts/ProfileChoice.h"

ProfileChoice ProfileChoice::fromReplyElement(const foundation::Json& element)
{
    ProfileChoice choice;
    choice.name = foundation::textOf(element, "name");
    choice.id = ReplyValue::member(element, "id");
    return choice;
}

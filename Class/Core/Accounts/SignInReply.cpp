/*
 * Reads a sign-in or registration reply's error code, student id and phone number.
 */
#include "Class/Core/Accounts/SignInReply.h"

#include "Class/Core/Requests/ApiReply.h"

SignInReply SignInReply::fromReply(const ApiReply& reply)
{
    SignInReply answer;
    // A reply that is not an object keeps kNoErrorCode and the default id and phone number.
    if (!reply.isObject())
        return answer;
    answer.error = reply.error();
    answer.id = ReplyValue::member(reply.json, "id");
    answer.phoneNum = ReplyValue::member(reply.json, "phoneNum");
    return answer;
}

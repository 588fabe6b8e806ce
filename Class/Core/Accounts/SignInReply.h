#pragma once
// The answer to a sign-in (Student/reg) or a registration (Student/regStudent2):
// its error code, the student's id and phone number as they came, since the
// profile stores them with the server's types.

#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Requests/ReplyValue.h"

class SignInReply {
public:
    // ApiReply::error(); kNoErrorCode when the reply is no object (a list is no action result).
    int error { ApiReply::kNoErrorCode };
    ReplyValue id;
    ReplyValue phoneNum;

    static SignInReply fromReply(const ApiReply& reply);
};

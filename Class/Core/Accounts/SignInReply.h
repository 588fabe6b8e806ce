#pragma once
// The answer to a sign-in (Student/reg) or a registration (Student/regStudent2):
// its error code, the student's id and phone number as they came, since the
// profile stores them with the server's types.

#include "Class/Core/Requests/ReplyValue.h"

struct ApiReply;

class SignInReply {
public:
    // -1 when the reply is no object (a list is no action result).
    int error { -1 };
    ReplyValue id;
    ReplyValue phoneNum;

    static SignInReply fromReply(const ApiReply& reply);
};

/*
 * Sorts an HTTP result into one of four reply classes and keeps the JSON only for a list or an
 * object, so json stays null for Empty and Failure.
 */
#include "Class/Core/ApiReply.h"

ApiReply ApiReply::from(const net::HttpResult& result)
{
    ApiReply reply;
    reply.result = result;
    switch (result.outcome) {
    case net::HttpOutcome::Failure:
        reply.replyClass = ApiReplyClass::Failure;
        break;
    case net::HttpOutcome::Empty:
        reply.replyClass = ApiReplyClass::Empty;
        break;
    case net::HttpOutcome::Reply:
        // A bare JSON text, number or null is no reply object a screen can use.
        if (foundation::isList(result.json)) {
            reply.replyClass = ApiReplyClass::List;
            reply.json = result.json;
        } else if (foundation::isObject(result.json)) {
            reply.replyClass = ApiReplyClass::Object;
            reply.json = result.json;
        } else {
            // A body of bare JSON such as 42, "ok" or null counts as Empty.
            reply.replyClass = ApiReplyClass::Empty;
        }
        break;
    }
    return reply;
}

const foundation::Json& ApiReply::list() const
{
    // A static is used so the returned reference stays valid after the call.
    static const foundation::Json emptyList = foundation::Json::array();
    return isList() ? json : emptyList;
}

#pragma once
// The four ways an API server request can end. The screen that sent the
// request decides what each means for it (the standard alerts come with the
// UI layer): typically Empty shows the server-timeout alert, Failure the
// screen's own failure handling, Object is checked for "error".

#include "Platform/Foundation/Value.h"
#include "Platform/Net/HttpTypes.h"

#include <string>

enum class ApiReplyClass {
    List,    // a JSON array
    Object,  // a JSON object: an action result with "error" (0 = success)
    Empty,   // the request completed without a reply object
    Failure, // no connection, HTTP status outside 200-299, wrong content type, or a body that is not JSON
};

struct ApiReply {
    ApiReplyClass replyClass { ApiReplyClass::Failure };
    foundation::Json json;  // the array or the object; null otherwise
    net::HttpResult result; // the raw exchange, for logs and tests

    static ApiReply from(const net::HttpResult& result);

    bool isList() const { return replyClass == ApiReplyClass::List; }
    bool isObject() const { return replyClass == ApiReplyClass::Object; }
    bool isEmpty() const { return replyClass == ApiReplyClass::Empty; }
    bool isFailure() const { return replyClass == ApiReplyClass::Failure; }

    // The list's records; an empty array for any other class.
    const foundation::Json& list() const;
    // Members of an action result, read the forgiving way ("3" reads as 3);
    // error() is 0 when absent, so check isObject() first.
    int error() const { return foundation::intOf(json, "error"); }
    std::string errormsg() const { return foundation::textOf(json, "errormsg"); }
    std::string id() const { return foundation::textOf(json, "id"); }
};

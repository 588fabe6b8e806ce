/*
 * Turns an ApiReply's JSON into the two answer structs. Each starts at its defaults and fills its
 * fields only when the reply has the expected shape, so a malformed reply gives shown or found
 * false.
 */
#include "Class/Wifi/WifiTimeReplies.h"

#include "Class/Core/Requests/ApiReply.h"

WifiTimeMinutes WifiTimeMinutes::fromReply(const ApiReply& reply)
{
    WifiTimeMinutes minutes;
    // A non-list or empty reply falls back to a default Json, which is not an object, so the
    // defaults are returned.
    const auto& first = reply.isList() && !reply.json.empty() ? reply.json.at(0) : foundation::Json();
    if (!first.is_object())
        return minutes;
    const auto& data = foundation::member(first, "data");
    minutes.shown = true;
    minutes.CumulationTotall = foundation::textOf(data, "CumulationTotall");
    minutes.CumulationAlready = foundation::textOf(data, "CumulationAlready");
    minutes.CumulationLeft = foundation::textOf(data, "CumulationLeft");
    return minutes;
}

WifiTimeQueryAnswer WifiTimeQueryAnswer::fromReply(const ApiReply& reply)
{
    WifiTimeQueryAnswer answer;
    const auto& data = foundation::member(reply.json, "data");
    // Any code but 1, or a reply that is not an object, leaves found false and msg empty.
    if (reply.isObject() && data.is_object() && foundation::intOf(data, "code") == 1) {
        answer.found = true;
        answer.msg = foundation::textOf(data, "msg");
    }
    return answer;
}

#pragma once
// The four ways an API server request can end, and the reading of a reply.
// The screen that sent the request decides what each means for it; the usual
// decision is one call: `if (!reply.check()) return;` shows the server-timeout
// alert for an empty reply, nothing for a failure, and lets a list or an
// object through.

#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/Foundation/Value.h"
#include "Platform/Net/HttpTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

enum class ApiReplyClass {
    List,    // a JSON array
    Object,  // a JSON object: an action result with "error" (0 = success)
    Empty,   // the request completed without a reply body
    Failure, // no connection, HTTP status outside 200-299, wrong content type, a body that is not JSON,
             // or a bare JSON value (null, text, number, true/false) that no action answers with
};

// What the standard reply check shows; unset shows nothing.
struct ApiReplyAlerts {
    std::optional<AlertText> onFailure;
    std::optional<AlertText> onEmpty { StandardAlerts::serverTimeout() };
};

struct ApiReply {
    // A list reply keeps this many rows; no screen pages further, and a
    // longer list (hostile or broken) would only cost memory and time.
    static constexpr std::size_t kMaxRows = 10000;

    ApiReplyClass replyClass { ApiReplyClass::Failure };
    foundation::Json json;  // the array or the object; null otherwise
    net::HttpResult result; // the raw exchange, for logs and tests (its JSON moved to json)
    std::size_t droppedRows { 0 }; // rows of a list reply past kMaxRows, read and dropped

    // kind says how the request asked for its body: decoded by the HTTP
    // client (Json), or raw bytes that hold JSON whatever their content type (Raw).
    // The first form takes the result's JSON and body; the second copies them.
    static ApiReply from(net::HttpResult&& result, net::ReplyKind kind = net::ReplyKind::Json);
    static ApiReply from(const net::HttpResult& result, net::ReplyKind kind = net::ReplyKind::Json);

    bool isList() const { return replyClass == ApiReplyClass::List; }
    bool isObject() const { return replyClass == ApiReplyClass::Object; }
    bool isEmpty() const { return replyClass == ApiReplyClass::Empty; }
    bool isFailure() const { return replyClass == ApiReplyClass::Failure; }
    // A failure before any reply body: no connection, a bad status or content type.
    bool isTransportFailure() const { return isFailure() && result.outcome == net::HttpOutcome::Failure; }

    using Alerts = ApiReplyAlerts;
    // True for a list or an object. Otherwise shows the alert chosen for the
    // failure or the empty reply and returns false.
    bool check(const Alerts& alerts = {}) const;

    // The list's records; an empty array for any other class.
    const foundation::Json& list() const;

    // The list's records as models, each built by T::fromReplyElement, which
    // reads only through Value.h. An object where a list belongs gives none.
    template<class T>
    auto records() const
    {
        return recordsOf<T>(list());
    }
    // The same for the list that an object reply holds under key; a missing
    // member, or one that is no list, gives none.
    template<class T>
    auto records(std::string_view key) const
    {
        static const foundation::Json none = foundation::Json::array();
        const auto& member = foundation::member(json, key);
        return recordsOf<T>(foundation::isList(member) ? member : none);
    }

    // Members of an action result, read the forgiving way ("3" reads as 3).
    // Only a whole number (or the decimal text of one) is a code: a missing,
    // null, fractional, boolean, worded or structured "error" reads as
    // kNoErrorCode, so that it never passes for success (0).
    static constexpr int kNoErrorCode = -1;
    int error() const;
    std::string errormsg() const { return foundation::textOf(json, "errormsg"); }
    std::string id() const { return foundation::textOf(json, "id"); }

private:
    template<class T>
    static auto recordsOf(const foundation::Json& elements)
    {
        std::vector<decltype(T::fromReplyElement(std::declval<const foundation::Json&>()))> models;
        models.reserve(elements.size());
        for (const auto& element : elements)
            models.push_back(T::fromReplyElement(element));
        return models;
    }
};

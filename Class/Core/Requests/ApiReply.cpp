/*
 * Turns an HTTP result into an ApiReply. from takes ownership of the result and maps the transport
 * outcome to a class. For a reply, it either parses the raw body itself, capped at kMaxRows, or
 * takes the JSON the client decoded, and classify keeps only arrays and objects. error accepts the
 * "error" member only when it is a whole number.
 */
#include "Class/Core/Requests/ApiReply.h"

#include "Platform/Foundation/JsonReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

void classify(ApiReply& reply, foundation::Json&& value)
{
    // The value is moved into the reply only when it is kept; otherwise json stays at its default.
    if (foundation::isList(value)) {
        reply.replyClass = ApiReplyClass::List;
        reply.json = std::move(value);
    } else if (foundation::isObject(value)) {
        reply.replyClass = ApiReplyClass::Object;
        reply.json = std::move(value);
    } else {
        // null, text, a number, true/false or no JSON at all: no action answers with that.
        reply.replyClass = ApiReplyClass::Failure;
    }
}

// An optional sign and at least one digit, nothing else.
bool isDecimalInteger(const std::string& text)
{
    // Skips one leading sign: "-12" checks "12", while "-" alone and "" fail the size test.
    const size_t digits = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    return text.size() > digits
        && std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                       [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool isBlank(const std::string& body)
{
    // Empty text or only spaces, tabs and line breaks count as blank.
    return body.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

ApiReply ApiReply::from(const net::HttpResult& result, net::ReplyKind kind)
{
    // Copies the result and hands the copy to the taking overload.
    return from(net::HttpResult(result), kind);
}

ApiReply ApiReply::from(net::HttpResult&& taken, net::ReplyKind kind)
{
    ApiReply reply;
    reply.result = std::move(taken);
    auto& result = reply.result;
    // Takes the client's dropped count; the raw path replaces it with the reader's own.
    reply.droppedRows = result.droppedRows;
    switch (result.outcome) {
    case net::HttpOutcome::Failure:
        reply.replyClass = ApiReplyClass::Failure;
        break;
    case net::HttpOutcome::Empty:
        // The HTTP client reads a body of "null" as no reply; for an action it is a bare value.
        reply.replyClass = isBlank(result.body) ? ApiReplyClass::Empty : ApiReplyClass::Failure;
        break;
    case net::HttpOutcome::Reply:
        if (kind == net::ReplyKind::Raw) {
            // Only a body of zero bytes is Empty here; anything else goes to the reader.
            if (result.body.empty()) {
                reply.replyClass = ApiReplyClass::Empty;
            } else {
                auto reading = foundation::readJson(result.body, { .maxRows = kMaxRows });
                reply.droppedRows = reading.droppedRows;
                classify(reply, std::move(reading.value));
            }
        } else {
            classify(reply, std::move(result.json));
            // Resets the moved-from JSON in the kept result to null.
            result.json = nullptr;
        }
        break;
    }
    return reply;
}

const foundation::Json& ApiReply::list() const
{
    // A static empty array lets list() return a reference for any reply.
    static const foundation::Json emptyList = foundation::Json::array();
    return isList() ? json : emptyList;
}

int ApiReply::error() const
{
    const auto& code = foundation::member(json, "error");
    // 3, 3.0 and "3" count as codes read by intOf; 2.5, infinity, NaN, true, "abc", null or a
    // missing member give kNoErrorCode.
    const bool wholeNumber = code.is_number_integer() || code.is_number_unsigned()
        || (code.is_number_float() && std::isfinite(code.get<double>()) && std::trunc(code.get<double>()) == code.get<double>())
        || (code.is_string() && isDecimalInteger(code.get_ref<const std::string&>()));
    return wholeNumber ? foundation::intOf(code) : kNoErrorCode;
}

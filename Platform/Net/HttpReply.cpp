/*
 * Sorts a finished HTTP exchange into an HttpResult. classifyReply checks the status first, then
 * the reply kind, then decodes a JSON body and checks its content type; transportFailure covers
 * exchanges that got no response. Every path keeps the status, the lower-case media type and the
 * raw body on the result, failures included.
 */
#include "Platform/Net/HttpReply.h"

#include "Platform/Foundation/JsonReader.h"

#include <algorithm>
#include <cctype>

namespace net {
namespace {

bool isBlank(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isOnlyWhitespace(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return isBlank(static_cast<unsigned char>(c)); });
}

std::string lowerCase(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// mediaType is expected to be lower-case already, as mediaTypeOf returns it. Each accepted entry
// is lowered before the comparison, so "Text/JSON" in the list matches "text/json".
bool isAccepted(const std::string& mediaType, const std::vector<std::string>& accepted)
{
    return std::any_of(accepted.begin(), accepted.end(),
                       [&](const std::string& type) { return lowerCase(type) == mediaType; });
}

HttpResult failed(HttpResult result, std::string error)
{
    result.outcome = HttpOutcome::Failure;
    result.error = std::move(error);
    return result;
}

} // namespace

// Takes the text before the first ';', or the whole header when there is none, trims blanks at
// both ends and lowers it. For example, " Text/Html ;q=1" gives "text/html", and an empty header
// gives "".
std::string mediaTypeOf(std::string_view header)
{
    auto end = header.find(';');
    auto type = header.substr(0, end);
    while (!type.empty() && isBlank(static_cast<unsigned char>(type.front())))
        type.remove_prefix(1);
    while (!type.empty() && isBlank(static_cast<unsigned char>(type.back())))
        type.remove_suffix(1);
    return lowerCase(type);
}

HttpResult classifyReply(ReplyKind kind, const std::vector<std::string>& acceptedContentTypes,
                         int status, std::string_view contentTypeHeader, std::string body, std::size_t maxRows)
{
    HttpResult result;
    result.status = status;
    result.contentType = mediaTypeOf(contentTypeHeader);
    result.body = std::move(body);

    // Any status outside 200..299 fails before the body is looked at; for example, 404 gives "HTTP
    // status 404".
    if (status < 200 || status > 299)
        return failed(std::move(result), "HTTP status " + std::to_string(status));

    if (kind == ReplyKind::Raw) {
        result.outcome = HttpOutcome::Reply;
        return result;
    }

    if (isOnlyWhitespace(result.body)) {
        result.outcome = HttpOutcome::Empty;
        return result;
    }

    auto reading = foundation::readJson(result.body, { .maxRows = maxRows });
    auto& json = reading.value;
    if (reading.tooLarge)
        return failed(std::move(result), "reply too large to read");
    // The content type is checked only after the body has decoded to something. A body that is
    // only whitespace, or one that reads as null, is Empty whatever its type, and a Raw reply
    // never has its type checked.
    if (json.is_null()) {
        result.outcome = HttpOutcome::Empty;
        return result;
    }
    if (!isAccepted(result.contentType, acceptedContentTypes))
        return failed(std::move(result), "unacceptable content type \"" + result.contentType + "\"");
    if (json.is_discarded())
        return failed(std::move(result), "reply is not JSON");

    result.outcome = HttpOutcome::Reply;
    result.json = std::move(json);
    result.droppedRows = reading.droppedRows;
    return result;
}

HttpResult transportFailure(std::string error)
{
    HttpResult result;
    result.outcome = HttpOutcome::Failure;
    result.error = std::move(error);
    return result;
}

} // namespace net

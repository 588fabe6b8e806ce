#pragma once
// The values that go into and come out of an HTTP exchange.

#include "Platform/Foundation/Value.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {

// Reply: a usable reply arrived. Empty: the server answered 2xx with nothing
// to decode. Failure: no usable reply (transport error, status, content type, body).
enum class HttpOutcome { Reply, Empty, Failure };

struct HttpResult {
    HttpOutcome outcome = HttpOutcome::Failure;
    int status = 0;            // 0 when no HTTP response arrived
    std::string contentType;   // media type only, lower-case, no parameters
    std::string body;          // raw bytes
    foundation::Json json;     // the decoded reply when outcome == Reply and the request asked for JSON
    std::string error;         // what went wrong; never carries URLs, fields or secrets
    std::size_t droppedRows = 0; // rows of a top-level JSON list past the request's maxReplyRows, read and dropped
};

// Name/value pairs that keep their order on the wire.
using Fields = std::vector<std::pair<std::string, std::string>>;

struct MultipartFile {
    std::string fieldName;
    std::string fileName;
    std::string contentType;
    std::string bytes;
    // The caller's mark at the start of every boundary; a random tail follows.
    std::string boundaryPrefix;
};

enum class ReplyKind { Json, Raw };

struct HttpRequest {
    std::string method = "POST";   // "GET" or "POST"
    std::string url;
    Fields query;                  // appended to the url, percent-encoded (UTF-8)
    Fields form;                   // urlencoded UTF-8 body, fields in order
    std::optional<MultipartFile> file; // multipart body with exactly this one file part and no other fields
    Fields headers;
    ReplyKind replyKind = ReplyKind::Json;
    std::vector<std::string> acceptedContentTypes { "application/json", "text/json", "text/javascript" };
    double timeout = 0;            // seconds; 0 = setting HTTP_TIMEOUT (connect: HTTP_CONNECT_TIMEOUT)
    std::size_t maxReplyRows = 0;  // a JSON reply that is a list keeps its first rows (0: all of them)
};

} // namespace net

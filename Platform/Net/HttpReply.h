#pragma once
// Turns what came back from the server into an HttpResult.

#include "Platform/Net/HttpTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace net {

// "Application/JSON; charset=utf-8" -> "application/json".
std::string mediaTypeOf(std::string_view contentTypeHeader);

// A response arrived with this status, Content-Type header and body.
HttpResult classifyReply(ReplyKind kind, const std::vector<std::string>& acceptedContentTypes,
                         int status, std::string_view contentTypeHeader, std::string body);

// No response arrived (refused, dropped, timed out, ...).
HttpResult transportFailure(std::string error);

} // namespace net

#pragma once
// Turns what came back from the server into an HttpResult.

#include "Platform/Net/HttpTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace net {

// "Application/JSON; charset=utf-8" -> "application/json".
std::string mediaTypeOf(std::string_view contentTypeHeader);

// A response arrived with this status, Content-Type header and body. JSON is
// read within foundation::readJson's memory bound (a larger tree is a failure)
// and a list keeps its first maxRows rows (0: all).
HttpResult classifyReply(ReplyKind kind, const std::vector<std::string>& acceptedContentTypes,
                         int status, std::string_view contentTypeHeader, std::string body, std::size_t maxRows = 0);

// No response arrived (refused, dropped, timed out, ...).
HttpResult transportFailure(std::string error);

} // namespace net

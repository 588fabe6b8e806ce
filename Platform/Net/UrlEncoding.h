#pragma once
// Percent-encoding of UTF-8 text for queries and urlencoded form bodies.

#include "Platform/Net/HttpTypes.h"

#include <string>
#include <string_view>

namespace net {

// Every byte except the unreserved ones (A-Z a-z 0-9 - . _ ~) becomes %XX,
// upper-case hex. A space is "%20", so "+" in a value is never read as a blank.
std::string percentEncode(std::string_view text);

// name=value pairs joined by "&", in the given order, both sides encoded.
std::string formEncode(const Fields& fields);

// The url with the encoded query added: after "?" or "&" as the url needs,
// ahead of any "#fragment". An empty query leaves the url as it is.
std::string appendQuery(const std::string& url, const Fields& query);

} // namespace net

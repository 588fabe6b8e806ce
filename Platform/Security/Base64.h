#pragma once
// Base64 with the standard alphabet (RFC 4648), "=" padding, no line breaks.

#include <optional>
#include <string>
#include <string_view>

namespace security {

std::string base64Encode(std::string_view bytes);

// Accepts only canonical text: standard alphabet, length a multiple of 4,
// padding only at the end. Anything else is nullopt.
std::optional<std::string> base64Decode(std::string_view text);

} // namespace security

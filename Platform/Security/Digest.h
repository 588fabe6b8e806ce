#pragma once
// Message digests over raw bytes. "Raw" results are the digest bytes,
// "Hex" results are the same bytes as lower-case hexadecimal text.
// They throw std::runtime_error only when OpenSSL cannot run at all
// (out of memory, algorithm disabled by its configuration).

#include <string>
#include <string_view>

namespace security {

std::string hexLower(std::string_view bytes);

std::string md5Raw(std::string_view data);   // 16 bytes
std::string md5Hex(std::string_view data);   // 32 characters
std::string sha1Raw(std::string_view data);  // 20 bytes
std::string sha1Hex(std::string_view data);  // 40 characters

// HMAC with SHA-1 (RFC 2104): 20 raw bytes.
std::string hmacSha1(std::string_view key, std::string_view data);

} // namespace security

#pragma once
// The keyed text hash of the music token: HMAC-SHA1 of a text under a key,
// as Base64 text (always 28 characters). The bytes of both are used as they
// are given; the music page only ever hands in ASCII.

#include <string>
#include <string_view>

std::string HmacSha1WithSecret(std::string_view text, std::string_view key);

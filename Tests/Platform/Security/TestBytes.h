/*
 * Helpers that turn a hex string into raw bytes and build a run of one repeated byte.
 */
#pragma once
// Byte helpers for the published test vectors.

#include <cstddef>
#include <string>
#include <string_view>

namespace securitytest {

inline std::string fromHex(std::string_view hex)
{
    // Setting bit 0x20 lowercases letters, so 'A' and 'a' both give 10; other characters are not
    // checked.
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string bytes;
    // Reads the text in pairs; a trailing odd character is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1])));
    return bytes;
}

inline std::string repeated(unsigned char byte, std::size_t count) { return std::string(count, static_cast<char>(byte)); }

} // namespace securitytest

#pragma once
// The credential block of the dial and logout requests, padded for AES:
// Na, account name, Np, password, 4, IPv4 address, 16, MD5 of all before.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace dialer {

using IPv4Bytes = std::array<std::uint8_t, 4>;

// The WiFi account and password together (UTF-8 bytes, without the 32-byte
// device header) may hold at most this many bytes: the padded block is then
// at most 240 bytes and fits one attribute.
constexpr std::size_t kMaxDialAccountAndPasswordBytes = 184;

// The unpadded block (Na + Np + 24 bytes).
std::string credentialBlock(std::string_view accountName, std::string_view password, const IPv4Bytes& address);

// The dialer's own padding: nothing for a multiple of 16, otherwise one byte
// 15 - t followed by 15 - t zero bytes (t = length mod 16).
std::string padCredentialBlock(std::string block);

std::string paddedCredentialBlock(std::string_view accountName, std::string_view password, const IPv4Bytes& address);

} // namespace dialer

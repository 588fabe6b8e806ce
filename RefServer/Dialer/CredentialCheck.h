#pragma once
// Server-side checks of what a dialer request carries: the encrypted
// credential block, the keys, the device header, the request tag and the
// PC-login payload.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace authserver {

struct DecodedCredentials {
    std::string header;      // the 32-character device header
    std::string account;     // without the header
    std::string password;
    std::array<std::uint8_t, 4> address {};
    std::string plainBlock;  // the whole decrypted block, padding included
};

// Decrypts (AES-128-CBC, zero vector) and checks the block's shape, digest and padding.
std::optional<DecodedCredentials> decodeCredentials(std::string_view key, std::string_view ciphertext, std::string* why);

// A phase-1 key is MD5 of d, d+1, ..., d+15 for some d from 0 to 127.
bool isPhase1Key(std::string_view key);
bool isDeviceHeader(std::string_view header);
// "%6x" of a number from 0 to 2147483647.
bool isRequestTag(std::string_view tag);

struct PcLogin {
    std::array<std::uint8_t, 9> code {};
    std::string account;
    std::string password;
};
std::optional<PcLogin> decodePcLogin(std::string_view payload, std::string* why);
// A fresh valid PC dialer code as a PC dialer shows it: 18 upper-case hex
// digits, 9 bytes whose last is the XOR of the other eight.
std::string makePcDialerCode();

std::string dotted(const std::array<std::uint8_t, 4>& address);

} // namespace authserver

#pragma once
// AES-128 without padding. CBC uses an all-zero IV, as the dialer's peers
// expect; the caller pads the plaintext to whole 16-byte blocks itself.

#include <optional>
#include <string>
#include <string_view>

namespace security {

// nullopt when the key is not 16 bytes or the input is not whole blocks.
std::optional<std::string> aes128CbcEncrypt(std::string_view key16, std::string_view plaintext);
std::optional<std::string> aes128CbcDecrypt(std::string_view key16, std::string_view ciphertext);

// One raw block: lets a CBC chain be checked block by block.
std::optional<std::string> aes128EcbEncryptBlock(std::string_view key16, std::string_view block16);

} // namespace security

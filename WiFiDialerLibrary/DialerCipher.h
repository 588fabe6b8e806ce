#pragma once
// AES-128-CBC with a zero vector over the padded credential block, and the
// keys of the code-1 requests.

#include <optional>
#include <string>
#include <string_view>

namespace dialer {

constexpr std::size_t kKeySize = 16;

// The ciphertext, as long as the block; nullopt for a key that is not 16
// bytes, a block that is not whole AES blocks, or a cipher that cannot be set
// up. Callers never fall back to sending the block in the clear.
std::optional<std::string> encryptCredentials(std::string_view key, std::string_view paddedBlock);

// MD5 of the bytes d, d+1, ..., d+15 (d from 0 to 127).
std::string phase1KeyFromNumber(unsigned d);

// Seeds the generator with the current time in seconds, draws d = random() % 128.
// The protocol defines this key; it is guessable and travels beside the ciphertext.
std::string phase1Key();

// The request tag: random() written with "%6x".
std::string requestTagText(long number);
std::string drawRequestTag();

} // namespace dialer

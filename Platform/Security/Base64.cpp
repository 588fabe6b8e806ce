/*
 * Encodes and decodes Base64 with OpenSSL's block functions. Decoding first checks the text's
 * shape itself: the length must be a multiple of 4, every character before the trailing "=" must
 * be in the alphabet, and at most two "=" may appear. Only then does OpenSSL decode, and the bytes
 * that the padding produced are cut off the result.
 */
#include "Platform/Security/Base64.h"

#include <openssl/evp.h>

namespace security {

std::string base64Encode(std::string_view bytes)
{
    // EVP_EncodeBlock writes one block with no line breaks, then a NUL.
    std::string buffer(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    // The buffer holds 4 characters for each 3 input bytes, rounded up, plus the NUL. For example,
    // 5 bytes need 4 * 2 + 1 = 9 characters.
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(buffer.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    // The resize drops the NUL, and an empty input gives an empty string.
    buffer.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return buffer;
}

namespace {

bool isAlphabet(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

} // namespace

std::optional<std::string> base64Decode(std::string_view text)
{
    if (text.size() % 4 != 0)
        return std::nullopt;
    size_t padding = 0;
    // Only one or two trailing "=" count as padding. Any "=" earlier in the text fails the
    // alphabet check below; "a===" fails there, for example.
    if (!text.empty() && text.back() == '=')
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    // For empty text both the size and the padding are 0, so the loop does not run.
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!isAlphabet(text[i]))
            return std::nullopt;
    if (text.empty())
        return std::string();

    // EVP_DecodeBlock keeps the padding's zero bytes; they are cut off below.
    std::string bytes(text.size() / 4 * 3, '\0');
    const int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                                        reinterpret_cast<const unsigned char*>(text.data()),
                                        static_cast<int>(text.size()));
    // OpenSSL returns 3 bytes for every 4 characters, padding included, so any other count is
    // rejected.
    if (written < 0 || static_cast<size_t>(written) != bytes.size())
        return std::nullopt;
    // "TWE=" decodes to 3 bytes, and one "=" trims that to 2.
    bytes.resize(bytes.size() - padding);
    return bytes;
}

} // namespace security

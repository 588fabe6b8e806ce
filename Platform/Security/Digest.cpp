/*
 * Computes MD5, SHA-1 and HMAC-SHA-1 with OpenSSL one-shot calls and gives the digest bytes as a
 * string, with hexLower turning them into text. A failure inside OpenSSL becomes a
 * std::runtime_error rather than an empty result, so callers never receive a digest of the wrong
 * length.
 */
#include "Platform/Security/Digest.h"

#include "Platform/Security/SecureWipe.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

namespace security {

namespace {

struct MdContextFree {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

// A fresh context is made for each call and freed by the unique_ptr, even when an exception is
// thrown. The output length comes from the final step: 16 for MD5 and 20 for SHA-1.
std::string digest(const EVP_MD* md, std::string_view data)
{
    std::unique_ptr<EVP_MD_CTX, MdContextFree> ctx(EVP_MD_CTX_new());
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!ctx
        || EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1
        || EVP_DigestUpdate(ctx.get(), data.data(), data.size()) != 1
        || EVP_DigestFinal_ex(ctx.get(), out, &length) != 1)
        throw std::runtime_error("digest failed"); // only on allocation failure
    return std::string(reinterpret_cast<const char*>(out), length);
}

} // namespace

// Each byte becomes two characters, high nibble first, so 0x3c becomes "3c" and empty input gives
// empty text.
std::string hexLower(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char byte : bytes) {
        text.push_back(kDigits[byte >> 4]);
        text.push_back(kDigits[byte & 0x0f]);
    }
    return text;
}

std::string md5Raw(std::string_view data) { return digest(EVP_md5(), data); }
std::string md5Hex(std::string_view data) { return hexLower(md5Raw(data)); }
std::string sha1Raw(std::string_view data) { return digest(EVP_sha1(), data); }
std::string sha1Hex(std::string_view data) { return hexLower(sha1Raw(data)); }

std::string hmacSha1(std::string_view key, std::string_view data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    size_t length = 0;
    // An empty key is legal for HMAC, but OpenSSL wants a non-null pointer.
    static const unsigned char kEmptyKey = 0;
    const void* keyBytes = key.empty() ? static_cast<const void*>(&kEmptyKey) : key.data();
    // EVP_Q_mac performs the whole HMAC in one call and writes the real length, 20 for SHA-1, into
    // length.
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA1", nullptr, keyBytes, key.size(),
                   reinterpret_cast<const unsigned char*>(data.data()), data.size(),
                   out, sizeof out, &length))
        throw std::runtime_error("hmac failed"); // only on allocation failure
    std::string result(reinterpret_cast<const char*>(out), length);
    // The stack buffer is wiped once the result has been copied out, so the MAC does not remain on
    // the stack.
    secureWipe(out, sizeof out);
    return result;
}

} // namespace security

/*
 * Runs AES-128 through OpenSSL's EVP interface with padding turned off, for CBC with an all-zero
 * IV in both directions and for a single raw ECB block. Every public call goes through run(),
 * which checks the sizes, copies the key into a local buffer, and performs the whole init, update
 * and final sequence in one step. The key copy is always wiped before returning, and the output is
 * wiped too whenever a step fails.
 */
#include "Platform/Security/Aes.h"

#include "Platform/Security/SecureWipe.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace security {

namespace {

constexpr size_t kBlock = 16;

struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); } // also clears the key schedule
};

enum class Direction { Decrypt = 0, Encrypt = 1 };

std::optional<std::string> run(const EVP_CIPHER* cipher, Direction direction,
                               std::string_view key16, std::string_view input)
{
    // Empty input passes this check, since zero is a multiple of 16, and gives an empty result.
    if (key16.size() != kBlock || input.size() % kBlock != 0)
        return std::nullopt;
    // The output buffer is one block longer than the input and its size is passed to OpenSSL as an
    // int, so the sum must fit in an int.
    if (input.size() > static_cast<size_t>(std::numeric_limits<int>::max()) - kBlock)
        return std::nullopt;

    // The unique_ptr frees the context on every return path below.
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return std::nullopt;

    // The key is copied into this local array so the copy can be wiped afterwards, whatever the
    // outcome.
    std::array<unsigned char, kBlock> key {};
    std::copy(key16.begin(), key16.end(), key.begin());
    const std::array<unsigned char, kBlock> zeroIv {};

    // The extra block is room for anything the final step might write. With padding off, written
    // plus finalWritten equals the input size, and the resize below trims the spare block.
    std::string output(input.size() + kBlock, '\0');
    int written = 0;
    int finalWritten = 0;
    // The steps short-circuit, so the first failing step skips the rest and ok becomes false.
    const bool ok = EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), zeroIv.data(),
                                      static_cast<int>(direction)) == 1
        && EVP_CIPHER_CTX_set_padding(ctx.get(), 0) == 1
        && EVP_CipherUpdate(ctx.get(), reinterpret_cast<unsigned char*>(output.data()), &written,
                            reinterpret_cast<const unsigned char*>(input.data()),
                            static_cast<int>(input.size())) == 1
        && EVP_CipherFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(output.data()) + written,
                              &finalWritten) == 1;
    secureWipe(key.data(), key.size());
    if (!ok) {
        // A failed decrypt may have left partial clear text in the buffer, so it is wiped before
        // being dropped.
        secureWipe(output);
        return std::nullopt;
    }
    output.resize(static_cast<size_t>(written + finalWritten));
    return output;
}

} // namespace

std::optional<std::string> aes128CbcEncrypt(std::string_view key16, std::string_view plaintext)
{
    return run(EVP_aes_128_cbc(), Direction::Encrypt, key16, plaintext);
}

std::optional<std::string> aes128CbcDecrypt(std::string_view key16, std::string_view ciphertext)
{
    return run(EVP_aes_128_cbc(), Direction::Decrypt, key16, ciphertext);
}

std::optional<std::string> aes128EcbEncryptBlock(std::string_view key16, std::string_view block16)
{
    // The length is checked here as well as in run(), so this entry point accepts exactly one
    // block and rejects longer multiples of 16.
    if (block16.size() != kBlock)
        return std::nullopt;
    return run(EVP_aes_128_ecb(), Direction::Encrypt, key16, block16);
}

} // namespace security

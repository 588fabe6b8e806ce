/*
 * Validates and decodes the pieces a dialer request carries: the AES-encrypted credential block,
 * phase-1 keys, device headers, request tags and the PC-login payload. It also produces PC dialer
 * codes and dotted addresses. The decoders return nullopt on the first rule broken and, when `why`
 * is non-null, store a short reason there. The other checks return a plain bool.
 */
#include "RefServer/Dialer/CredentialCheck.h"

#include "Platform/Security/Aes.h"
#include "Platform/Security/Digest.h"

#include <cstdio>
#include <random>

namespace authserver {

std::string dotted(const std::array<std::uint8_t, 4>& a)
{
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", a[0], a[1], a[2], a[3]);
    return text;
}

std::optional<DecodedCredentials> decodeCredentials(std::string_view key, std::string_view ciphertext, std::string* why)
{
    auto fail = [why](const char* reason) -> std::optional<DecodedCredentials> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (key.size() != 16)
        return fail("key is not 16 bytes");
    if (ciphertext.empty() || ciphertext.size() % 16 != 0)
        return fail("ciphertext is not whole blocks");
    const auto plain = security::aes128CbcDecrypt(key, ciphertext);
    if (!plain)
        return fail("cannot decrypt");
    const std::string& p = *plain;
    std::size_t at = 0;
    auto byteAt = [&p](std::size_t i) { return static_cast<std::uint8_t>(p[i]); };
    if (p.size() < 1)
        return fail("empty block");
    // Block layout: name length, name, password length, password, address length (4), address,
    // digest length (16), MD5 digest, padding.
    const std::size_t na = byteAt(at++);
    // The extra 1 makes sure the password-length byte read next still lies inside the block.
    if (at + na + 1 > p.size())
        return fail("account name overruns the block");
    const std::string name = p.substr(at, na);
    at += na;
    const std::size_t np = byteAt(at++);
    // Reserves room past the password for the address-length byte, 4 address bytes, the
    // digest-length byte and 16 digest bytes, so the fixed-offset reads below cannot overrun.
    if (at + np + 1 + 4 + 1 + 16 > p.size())
        return fail("password overruns the block");
    const std::string password = p.substr(at, np);
    at += np;
    if (byteAt(at++) != 4)
        return fail("address length is not 4");
    DecodedCredentials out;
    for (int i = 0; i < 4; ++i)
        out.address[i] = byteAt(at++);
    // The digest covers every byte from the start of the block through the last address byte.
    const std::size_t digestedLength = at;
    if (byteAt(at++) != 16)
        return fail("digest length is not 16");
    if (p.compare(at, 16, security::md5Raw(std::string_view(p).substr(0, digestedLength))) != 0)
        return fail("digest mismatch");
    at += 16;
    // Padding: none for a whole block, else one byte 15 - t and 15 - t zeros.
    const std::size_t t = at % 16;
    // Worked case: the digest ends at 37, so t is 5 and the block must be 48 bytes. Byte 37 must
    // then be 10, and bytes 38 to 47 must all be zero.
    const std::size_t expectedSize = t == 0 ? at : at + 16 - t;
    if (p.size() != expectedSize)
        return fail("padding has the wrong size");
    if (t != 0) {
        if (byteAt(at) != 15 - t)
            return fail("padding count byte is wrong");
        for (std::size_t i = at + 1; i < p.size(); ++i)
            if (byteAt(i) != 0)
                return fail("padding is not zero");
    }
    // The first 32 characters of the name are the device header; the account is whatever follows.
    if (name.size() < 32)
        return fail("account name lacks the device header");
    out.header = name.substr(0, 32);
    out.account = name.substr(32);
    out.password = password;
    out.plainBlock = p;
    return out;
}

bool isPhase1Key(std::string_view key)
{
    // Tries all 128 candidate keys. Each one hashes 16 consecutive byte values starting at d, the
    // highest being 127 to 142.
    for (unsigned d = 0; d < 128; ++d) {
        std::string bytes;
        for (unsigned i = 0; i < 16; ++i)
            bytes += static_cast<char>(d + i);
        if (security::md5Raw(bytes) == key)
            return true;
    }
    return false;
}

bool isDeviceHeader(std::string_view h)
{
    if (h.size() != 32 || h[0] != 'I' || h[8] != 'Z')
        return false;
    for (std::size_t i = 22; i < 32; ++i)
        if (h[i] != '0')
            return false;
    return true;
}

bool isRequestTag(std::string_view tag)
{
    // Examples: "    1f" passes. "  1f2a3b" fails because blanks may only pad up to six
    // characters. "a0000000" fails because an eight-character tag must start with '0' to '7'.
    // Upper-case hex digits are refused.
    if (tag.size() < 6 || tag.size() > 8)
        return false;
    std::size_t i = 0;
    while (i < tag.size() && tag[i] == ' ')
        ++i;
    if (i == tag.size())
        return false;
    for (std::size_t k = i; k < tag.size(); ++k) {
        const char c = tag[k];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    // Blanks only fill up to six characters, and the number stays below 2^31.
    if (tag.size() > 6 && i != 0)
        return false;
    return !(tag.size() == 8 && tag[0] > '7');
}

std::optional<PcLogin> decodePcLogin(std::string_view payload, std::string* why)
{
    auto fail = [why](const char* reason) -> std::optional<PcLogin> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (payload.size() < 11)
        return fail("payload too short");
    PcLogin out;
    std::uint8_t x = 0;
    // The first nine payload bytes form the code, and its last byte must equal the XOR of the
    // other eight.
    for (int i = 0; i < 9; ++i) {
        out.code[i] = static_cast<std::uint8_t>(payload[i]);
        if (i < 8)
            x ^= out.code[i];
    }
    if (x != out.code[8])
        return fail("code check byte is wrong");
    if (payload[9] != 0)
        return fail("separator is not zero");
    std::string login;
    // The account and password are masked by XOR with the code's first byte.
    for (std::size_t i = 10; i < payload.size(); ++i)
        login += static_cast<char>(payload[i] ^ static_cast<char>(out.code[0]));
    // Only the first zero splits the two, so the password keeps any later zero bytes.
    const auto zero = login.find('\0');
    if (zero == std::string::npos)
        return fail("no separator between account and password");
    out.account = login.substr(0, zero);
    out.password = login.substr(zero + 1);
    return out;
}

std::string makePcDialerCode()
{
    std::random_device random;
    std::array<std::uint8_t, 9> bytes {};
    for (int i = 0; i < 8; ++i) {
        // Only the low byte of each random value is kept. The ninth byte builds up as the XOR of
        // the first eight, matching the check in decodePcLogin.
        bytes[i] = static_cast<std::uint8_t>(random());
        bytes[8] ^= bytes[i];
    }
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (const auto b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 0x0f];
    }
    return text;
}

} // namespace authserver

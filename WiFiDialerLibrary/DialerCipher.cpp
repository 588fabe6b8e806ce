/*
 * Encrypts the padded credential block and derives the keys and tags of the code-1 requests. Time
 * and randomness come from DialerEnvironment, so tests can fix them.
 */
#include "WiFiDialerLibrary/DialerCipher.h"

#include "WiFiDialerLibrary/DialerEnvironment.h"

#include "Platform/Security/Aes.h"
#include "Platform/Security/Digest.h"
#include "Platform/Security/SecureWipe.h"

#include <cstdio>

namespace dialer {

std::optional<std::string> encryptCredentials(std::string_view key, std::string_view paddedBlock)
{
    // The key length and whole-block checks happen here, so the AES call never sees a partial
    // block or a key of another size.
    if (key.size() != kKeySize || paddedBlock.empty() || paddedBlock.size() % 16 != 0)
        return std::nullopt;
    return security::aes128CbcEncrypt(key, paddedBlock);
}

std::string phase1KeyFromNumber(unsigned d)
{
    std::string bytes(16, '\0');
    for (unsigned i = 0; i < 16; ++i)
        bytes[i] = static_cast<char>((d + i) & 0xff);
    auto key = security::md5Raw(bytes);
    // The input bytes are wiped once they are hashed; only the digest leaves the function.
    security::secureWipe(bytes);
    return key;
}

std::string phase1Key()
{
    auto& env = DialerEnvironment::current();
    env.seedRandom(static_cast<unsigned>(env.timeOfDay().seconds));
    // Seeding with whole seconds makes two calls in the same second draw the same d. It also
    // reseeds the generator that drawRequestTag reads next.
    return phase1KeyFromNumber(static_cast<unsigned>(env.nextRandom() % 128));
}

std::string requestTagText(long number)
{
    char text[24];
    // Width 6 pads short numbers with leading spaces but does not cut long ones: 255 gives "
    // ff" and 0x1234567 keeps all seven digits.
    const int n = std::snprintf(text, sizeof text, "%6lx", static_cast<unsigned long>(number));
    return std::string(text, n > 0 ? static_cast<std::size_t>(n) : 0);
}

std::string drawRequestTag()
{
    return requestTagText(DialerEnvironment::current().nextRandom());
}

} // namespace dialer

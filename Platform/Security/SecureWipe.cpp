#include "Platform/Security/SecureWipe.h"

#include <openssl/crypto.h>

namespace security {

void secureWipe(void* p, std::size_t n)
{
    if (p && n)
        OPENSSL_cleanse(p, n);
}

void secureWipe(std::string& text)
{
    // Bytes past size() may still hold an earlier, longer value.
    text.resize(text.capacity());
    secureWipe(text.data(), text.size());
    text.clear();
}

} // namespace security

/*
 * Builds the credential block as length-prefixed fields followed by an MD5 trailer, then pads it
 * for encryption. paddedCredentialBlock chains the two steps. padCredentialBlock takes the block
 * by value and returns it extended, so only credentialBlock gives the unpadded form.
 */
#include "WiFiDialerLibrary/CredentialBlock.h"

#include "Platform/Security/Digest.h"

namespace dialer {

std::string credentialBlock(std::string_view accountName, std::string_view password, const IPv4Bytes& address)
{
    std::string block;
    block.reserve(accountName.size() + password.size() + 24);
    block += static_cast<char>(accountName.size() & 0xff);
    block += accountName;
    block += static_cast<char>(password.size() & 0xff);
    block += password;
    block += static_cast<char>(4);
    block.append(reinterpret_cast<const char*>(address.data()), address.size());
    const auto digest = security::md5Raw(block);
    block += static_cast<char>(16);
    block += digest;
    return block;
}

std::string padCredentialBlock(std::string block)
{
    // Example: a 43-byte block gives t = 11, so one byte of value 4 and four zeros follow, making
    // 48 bytes.
    const std::size_t t = block.size() % 16;
    if (t == 0)
        return block;
    block += static_cast<char>(15 - t);
    block.append(15 - t, '\0');
    return block;
}

std::string paddedCredentialBlock(std::string_view accountName, std::string_view password, const IPv4Bytes& address)
{
    return padCredentialBlock(credentialBlock(accountName, password, address));
}

} // namespace dialer

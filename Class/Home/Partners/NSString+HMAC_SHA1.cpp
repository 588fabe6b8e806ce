/*
 * Base64 of the HMAC-SHA1 digest; hmacSha1 takes the key first.
 */
#include "Class/Home/Partners/NSString+HMAC_SHA1.h"

#include "Platform/Security/Base64.h"
#include "Platform/Security/Digest.h"

std::string HmacSha1WithSecret(std::string_view text, std::string_view key)
{
    return security::base64Encode(security::hmacSha1(key, text));
}

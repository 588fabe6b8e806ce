/*
 * Computes and checks a request's "sign": the MD5 hex of the listed fields' values joined in the
 * given order with no separators, then "timestamp", then the signing key. For fields phone "189"
 * and code "42" with timestamp "1700", the hashed text is "189421700" plus the key.
 */
#include "RefServer/RequestSignature.h"

#include "Platform/Security/Digest.h"

namespace refserver {

std::string expectedSign(const RecordedRequest& request, const std::vector<std::string>& signedFields,
                         const std::string& signingKey)
{
    std::string text;
    for (const auto& name : signedFields)
        text += request.field(name);
    text += request.field("timestamp");
    text += signingKey;
    return security::md5Hex(text);
}

bool hasValidSign(const RecordedRequest& request, const std::vector<std::string>& signedFields,
                  const std::string& signingKey)
{
    if (!request.hasField("timestamp") || !request.hasField("sign"))
        return false;
    const auto expected = expectedSign(request, signedFields, signingKey);
    const auto given = request.field("sign");
    if (given.size() != expected.size())
        return false;
    // Differences are OR-ed over every byte, so the loop always runs the full length, whichever
    // byte differs first.
    unsigned char diff = 0;
    for (size_t i = 0; i < given.size(); ++i)
        diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
    return diff == 0;
}

} // namespace refserver

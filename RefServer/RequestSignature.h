#pragma once
// The server's own check of an action's "sign": MD5 of the signed field
// values in the action's order, the "timestamp" field and the signing key.

#include "RefServer/RecordedRequest.h"

#include <string>
#include <vector>

namespace refserver {

std::string expectedSign(const RecordedRequest& request, const std::vector<std::string>& signedFields,
                         const std::string& signingKey);
bool hasValidSign(const RecordedRequest& request, const std::vector<std::string>& signedFields,
                  const std::string& signingKey);

} // namespace refserver

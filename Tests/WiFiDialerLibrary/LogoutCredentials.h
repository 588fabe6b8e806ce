#pragma once
// What the last logout that a reference authentication server received
// carried: the account (without its device header) and the password, as the
// server decrypts them from the block (attribute 1) under its key (attribute 2).

#include "RefServer/Dialer/AuthServer.h"
#include "RefServer/Dialer/CredentialCheck.h"

#include <optional>
#include <string>
#include <utility>

namespace dialertest {

inline std::optional<std::pair<std::string, std::string>> lastLogoutCredentials(const authserver::AuthServer& server)
{
    const auto records = server.records();
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (!record->request || record->request->code != 1 || record->request->identifier != 3)
            continue;
        const auto cipher = record->request->first(1);
        const auto key = record->request->first(2);
        std::string why;
        const auto credentials = cipher && key ? authserver::decodeCredentials(*key, *cipher, &why) : std::nullopt;
        if (!credentials)
            return std::nullopt;
        return std::pair { credentials->account, credentials->password };
    }
    return std::nullopt;
}

} // namespace dialertest

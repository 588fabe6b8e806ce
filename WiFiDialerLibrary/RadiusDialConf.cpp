#include "WiFiDialerLibrary/RadiusDialConf.h"

#include "Platform/Foundation/Hex.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Security/SecureWipe.h"
#include "Platform/Store/CredentialStore.h"

#include <cstdio>
#include <filesystem>

namespace dialer {
namespace {

std::optional<foundation::PlistValue::Dict> readDict()
{
    const auto value = foundation::PropertyList::read(foundation::Paths::documentPath(RadiusDialConf::kFileName));
    if (!value || !value->dict())
        return std::nullopt;
    return *value->dict();
}

std::optional<std::string> stringOf(const foundation::PlistValue::Dict& dict, const char* key)
{
    const auto it = dict.find(key);
    if (it == dict.end() || !it->second.string())
        return std::nullopt;
    return *it->second.string();
}

} // namespace

void RadiusDialConf::moveLegacyPassword()
{
    auto dict = readDict();
    if (!dict)
        return;
    auto it = dict->find("password");
    if (it == dict->end())
        return;
    if (const auto* password = it->second.string()) {
        // Only once the store holds it may the file forget it.
        if (!store::CredentialStore::shared().set(kCredentialService, kCredentialAccount, *password)) {
            foundation::log("radiusdial.conf: the old password could not be moved to the credential store");
            return;
        }
    }
    security::secureWipe(*it->second.as<std::string>());
    dict->erase(it);
    if (!foundation::PropertyList::write(foundation::Paths::documentPath(kFileName), foundation::PlistValue(*dict)))
        foundation::log("radiusdial.conf: could not be rewritten without the old password");
}

RadiusDialRecord RadiusDialConf::read()
{
    moveLegacyPassword();
    RadiusDialRecord record;
    const auto dict = readDict();
    if (!dict)
        return record;
    record.username = stringOf(*dict, "username");
    record.ipaddress = stringOf(*dict, "ipaddress");
    record.randkey = stringOf(*dict, "randkey");
    record.radiusaddr = stringOf(*dict, "radiusaddr");
    return record;
}

bool RadiusDialConf::write(const std::string& username, const std::string& ipaddress,
                           const std::array<std::uint8_t, kChallengeSize>& challenge, const std::string& radiusaddr,
                           const std::string& password)
{
    foundation::PlistValue::Dict dict {
        { "username", username },
        { "ipaddress", ipaddress },
        { "randkey", randkeyText(challenge) },
        { "radiusaddr", radiusaddr },
    };
    const auto path = foundation::Paths::documentPath(kFileName);
    // The former record and its password stay a pair when the file cannot be replaced.
    if (!foundation::PropertyList::write(path, foundation::PlistValue(dict))) {
        foundation::log("radiusdial.conf: could not be written");
        return false;
    }
    if (!store::CredentialStore::shared().set(kCredentialService, kCredentialAccount, password)) {
        foundation::log("radiusdial.conf: the dial's password could not be stored");
        // A record whose password is another dial's would send a logout that cannot match it.
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        return false;
    }
    return true;
}

std::optional<std::string> RadiusDialConf::storedPassword()
{
    moveLegacyPassword();
    return store::CredentialStore::shared().get(kCredentialService, kCredentialAccount);
}

std::string RadiusDialConf::randkeyText(const std::array<std::uint8_t, kChallengeSize>& challenge)
{
    std::string text;
    for (auto byte : challenge) {
        char piece[4];
        std::snprintf(piece, sizeof piece, "%02x ", byte);
        text += piece;
    }
    return text;
}

std::array<std::uint8_t, kChallengeSize> RadiusDialConf::randkeyBytes(const std::string& text)
{
    std::array<std::uint8_t, kChallengeSize> bytes {};
    std::size_t index = 0;
    std::size_t start = 0;
    while (index < kChallengeSize && start <= text.size()) {
        auto end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const auto piece = text.substr(start, end - start);
        if (piece.size() == 2 && foundation::hexDigitValue(piece[0]) >= 0 && foundation::hexDigitValue(piece[1]) >= 0)
            bytes[index] = static_cast<std::uint8_t>(foundation::hexDigitValue(piece[0]) * 16 + foundation::hexDigitValue(piece[1]));
        ++index;
        start = end + 1;
    }
    return bytes;
}

} // namespace dialer

#include "WiFiDialerLibrary/RadiusDialConf.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Hex.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Security/Digest.h"
#include "Platform/Security/SecureWipe.h"
#include "Platform/Store/CredentialStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace dialer {
namespace {

std::filesystem::path confPath()
{
    return foundation::Paths::documentPath(RadiusDialConf::kFileName);
}

std::optional<foundation::PlistValue::Dict> readDict()
{
    const auto value = foundation::PropertyList::read(confPath());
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

RadiusDialRecord recordOf(const foundation::PlistValue::Dict& dict)
{
    return { stringOf(dict, "username"), stringOf(dict, "ipaddress"), stringOf(dict, "randkey"),
             stringOf(dict, "radiusaddr") };
}

// The file's bytes as they are, before a dial replaces them.
RadiusDialConf::Former formerFile()
{
    std::error_code error;
    const auto type = std::filesystem::symlink_status(confPath(), error).type();
    if (type == std::filesystem::file_type::not_found)
        return { false, std::nullopt };
    if (error || type != std::filesystem::file_type::regular)
        return { true, std::nullopt };
    std::ifstream in(confPath(), std::ios::binary);
    std::ostringstream bytes;
    if (!in || !(bytes << in.rdbuf()))
        return { true, std::nullopt };
    return { true, bytes.str() };
}

store::CredentialStore& credentials()
{
    return store::CredentialStore::shared();
}

} // namespace

std::string RadiusDialConf::passwordEntry(const RadiusDialRecord& record)
{
    // Every value with its length, and a missing one marked as such: two
    // records that differ in anything have different names.
    std::string values;
    for (const auto* value : { &record.username, &record.ipaddress, &record.randkey, &record.radiusaddr })
        values += *value ? std::to_string((*value)->size()) + ":" + **value + "," : std::string("-,");
    return std::string(kLegacyCredentialAccount) + "." + security::sha1Hex(values);
}

void RadiusDialConf::moveLegacyPassword()
{
    auto dict = readDict();
    if (!dict)
        return;
    auto it = dict->find("password");
    if (it == dict->end())
        return;
    if (const auto* password = it->second.string()) {
        // Only once the store holds it may the file forget it. The record
        // keeps its four values, and so the name of its entry.
        if (!credentials().set(kCredentialService, passwordEntry(recordOf(*dict)), *password)) {
            foundation::log("radiusdial.conf: the old password could not be moved to the credential store");
            return;
        }
    }
    security::secureWipe(*it->second.as<std::string>());
    dict->erase(it);
    if (!foundation::PropertyList::write(confPath(), foundation::PlistValue(*dict)))
        foundation::log("radiusdial.conf: could not be rewritten without the old password");
}

RadiusDialRecord RadiusDialConf::read()
{
    moveLegacyPassword();
    const auto dict = readDict();
    return dict ? recordOf(*dict) : RadiusDialRecord {};
}

std::optional<RadiusDialConf::Former> RadiusDialConf::keep(const std::string& username, const std::string& ipaddress,
                                                           const std::array<std::uint8_t, kChallengeSize>& challenge,
                                                           const std::string& radiusaddr, const std::string& password)
{
    // A password an older version left in the file goes to the store first,
    // so the bytes kept for a refusal hold none.
    moveLegacyPassword();
    const auto former = formerFile();
    const RadiusDialRecord record { username, ipaddress, randkeyText(challenge), radiusaddr };
    // Under the new record's own entry: until the file is replaced, the
    // former record still names its own password.
    if (!credentials().set(kCredentialService, passwordEntry(record), password)) {
        foundation::log("radiusdial.conf: the dial's password could not be stored; the former record stays");
        return std::nullopt;
    }
    const foundation::PlistValue::Dict dict {
        { "username", *record.username },
        { "ipaddress", *record.ipaddress },
        { "randkey", *record.randkey },
        { "radiusaddr", *record.radiusaddr },
    };
    if (!foundation::PropertyList::write(confPath(), foundation::PlistValue(dict))) {
        foundation::log("radiusdial.conf: could not be written; the former record stays");
        // Unless the former record is this very one, nothing names the password just stored.
        if (passwordEntry(read()) != passwordEntry(record))
            credentials().remove(kCredentialService, passwordEntry(record));
        return std::nullopt;
    }
    return former;
}

void RadiusDialConf::settle()
{
    // The former record's password, and any a kill left, is named by nothing now.
    removeUnnamedPasswords();
}

void RadiusDialConf::putBack(const Former& former)
{
    if (former.present && !former.bytes) {
        // Its logout, refused by the server, does no harm.
        foundation::log("radiusdial.conf: the former record could not be read; the refused dial's record stays");
    } else if (former.bytes) {
        if (!foundation::writeFileAtomically(confPath(), *former.bytes))
            foundation::log("radiusdial.conf: the former record could not be put back; the refused dial's record stays");
    } else {
        std::error_code error;
        std::filesystem::remove(confPath(), error);
        if (error)
            foundation::log("radiusdial.conf: the refused dial's record could not be removed");
    }
    // Only now: until the file names the former record again, the refused
    // dial's password belongs to the record the file holds.
    removeUnnamedPasswords();
}

std::optional<std::string> RadiusDialConf::storedPassword(const RadiusDialRecord& record)
{
    // Without a whole record nothing here names the earlier versions' entry: a
    // look-up of it would take over another data folder's in the desktop keyring.
    if (!record.username || !record.ipaddress || !record.randkey || !record.radiusaddr)
        return std::nullopt;
    if (auto own = credentials().get(kCredentialService, passwordEntry(record)))
        return own;
    return credentials().get(kCredentialService, kLegacyCredentialAccount);
}

void RadiusDialConf::removeUnnamedPasswords()
{
    std::error_code error;
    const bool present = std::filesystem::exists(confPath(), error);
    if (error)
        return;
    std::string named;
    if (present) {
        moveLegacyPassword();
        const auto dict = readDict();
        // A record that cannot be read now may be read later: its password stays.
        if (!dict) {
            foundation::log("radiusdial.conf: unreadable; the stored dial passwords are kept");
            return;
        }
        named = passwordEntry(recordOf(*dict));
    }
    // By the entries' names alone, which a locked keyring gives without asking to be unlocked.
    const auto entries = credentials().accounts(kCredentialService);
    if (present && std::find(entries.begin(), entries.end(), named) == entries.end())
        named = kLegacyCredentialAccount;
    for (const auto& entry : entries)
        if (entry != named && !credentials().remove(kCredentialService, entry))
            foundation::log("radiusdial.conf: a password no record names could not be removed");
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

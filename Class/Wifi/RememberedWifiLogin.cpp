/*
 * Keeps the remembered WiFi login across two stores. The user defaults hold the account, the
 * switch and the name of the password's entry; the credential store holds the password under that
 * name. passwordEntry resolves which of the two entry names is current, and storedPassword reads
 * it and moves a legacy clear copy over. remember and forget change the pair in an order that
 * leaves one complete pair when a step fails. removeUnnamedPasswords deletes store entries that
 * the current defaults do not name.
 */
#include "Class/Wifi/RememberedWifiLogin.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/CredentialStore.h"

namespace {

foundation::UserDefaults& defaults()
{
    return foundation::UserDefaults::standard();
}

store::CredentialStore& credentials()
{
    return store::CredentialStore::shared();
}

} // namespace

std::string RememberedWifiLogin::passwordEntry()
{
    // Any stored value other than "WiFiPwd.2", including no value at all, means "WiFiPwd".
    return defaults().stringForKeyIfPresent(kPasswordEntryKey) == kOtherPasswordEntry ? kOtherPasswordEntry
                                                                                       : kPasswordKey;
}

void RememberedWifiLogin::removeUnnamedPasswords()
{
    // With no account, no entry is named: the empty string spares nothing, so every entry goes.
    const std::string named = defaults().stringForKeyIfPresent(kAccountKey) ? passwordEntry() : std::string();
    for (const auto& entry : credentials().accounts(kCredentialService))
        if (entry != named && !credentials().remove(kCredentialService, entry))
            foundation::log("WiFi login: a password no remembered login names could not be removed");
}

std::optional<std::string> RememberedWifiLogin::storedPassword()
{
    // The user defaults' write makes or ends a pair: without an account, a
    // password in the store is what a kill left of a login since forgotten.
    if (!defaults().stringForKeyIfPresent(kAccountKey)) {
        removeUnnamedPasswords();
        return std::nullopt;
    }
    const auto entry = passwordEntry();
    if (const auto legacy = defaults().stringForKeyIfPresent(kPasswordKey)) {
        // Moved once; the clear copy goes only when the store has taken it.
        if (credentials().set(kCredentialService, entry, *legacy)) {
            defaults().removeObjectForKey(kPasswordKey);
            defaults().synchronize();
        } else {
            foundation::log("WiFi login: the remembered password could not be moved into the credential store");
            // When the move fails, the clear copy is still returned, so the login keeps working
            // from the user defaults.
            return legacy;
        }
    }
    return credentials().get(kCredentialService, entry);
}

std::string RememberedWifiLogin::account()
{
    return defaults().stringForKey(kAccountKey);
}

std::string RememberedWifiLogin::password()
{
    // A missing password comes out as the empty string.
    return storedPassword().value_or("");
}

bool RememberedWifiLogin::isRemembered()
{
    return defaults().integerForKey(kIsRememberKey) == 1;
}

void RememberedWifiLogin::remember(const std::string& typedAccount, const std::string& typedPassword)
{
    const auto storedAccount = defaults().stringForKeyIfPresent(kAccountKey);
    // An unchanged pair writes nothing; the storedPassword call here may still move a legacy copy
    // along the way.
    if (storedAccount && *storedAccount == typedAccount && storedPassword() == typedPassword)
        return;
    const auto previous = passwordEntry();
    // The new password goes under the entry name not in use ("WiFiPwd" in use gives "WiFiPwd.2"),
    // so the old password stays readable until the defaults switch over.
    const std::string next = previous == kPasswordKey ? kOtherPasswordEntry : kPasswordKey;
    // Beside the remembered pair's password, which stays until the pair changes.
    if (!credentials().set(kCredentialService, next, typedPassword)) {
        foundation::log("WiFi login: the password could not be remembered; the remembered login stays");
        return;
    }
    // Only a successful commit of this batch switches the defaults to the new pair.
    foundation::UserDefaults::Batch remembered(defaults());
    defaults().setObject(foundation::Json(typedAccount), kAccountKey);
    defaults().setInteger(1, kIsRememberKey);
    defaults().setObject(foundation::Json(next), kPasswordEntryKey);
    defaults().removeObjectForKey(kPasswordKey);
    defaults().synchronize();
    if (!remembered.commit()) {
        foundation::log("WiFi login: the account could not be remembered; the remembered login stays");
        // The new entry is dropped again, which leaves the old pair as it was.
        credentials().remove(kCredentialService, next);
        return;
    }
    // The old entry goes only after the commit; if this removal fails, removeUnnamedPasswords can
    // clear it later.
    credentials().remove(kCredentialService, previous);
}

void RememberedWifiLogin::forget()
{
    foundation::UserDefaults::Batch forgotten(defaults());
    defaults().removeObjectForKey(kAccountKey);
    defaults().removeObjectForKey(kPasswordKey);
    defaults().removeObjectForKey(kIsRememberKey);
    defaults().removeObjectForKey(kPasswordEntryKey);
    defaults().synchronize();
    // When the commit fails, the store is left untouched, so the defaults and the store still
    // match.
    if (!forgotten.commit()) {
        foundation::log("WiFi login: the remembered login could not be forgotten");
        return;
    }
    // With the account gone, no entry is named, so this clears every stored password.
    removeUnnamedPasswords();
}

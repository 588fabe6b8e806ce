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

std::optional<std::string> RememberedWifiLogin::storedPassword()
{
    if (const auto legacy = defaults().stringForKeyIfPresent(kPasswordKey)) {
        // Moved once; the clear copy goes only when the store has taken it.
        if (credentials().set(kCredentialService, kPasswordKey, *legacy)) {
            defaults().removeObjectForKey(kPasswordKey);
            defaults().synchronize();
        } else {
            foundation::log("WiFi login: the remembered password could not be moved into the credential store");
            return legacy;
        }
    }
    return credentials().get(kCredentialService, kPasswordKey);
}

std::string RememberedWifiLogin::account()
{
    return defaults().stringForKey(kAccountKey);
}

std::string RememberedWifiLogin::password()
{
    return storedPassword().value_or("");
}

bool RememberedWifiLogin::isRemembered()
{
    return defaults().integerForKey(kIsRememberKey) == 1;
}

void RememberedWifiLogin::remember(const std::string& typedAccount, const std::string& typedPassword)
{
    const auto storedAccount = defaults().stringForKeyIfPresent(kAccountKey);
    if (storedAccount && *storedAccount == typedAccount && storedPassword() == typedPassword)
        return;
    foundation::UserDefaults::Batch remembered(defaults());
    defaults().setObject(foundation::Json(typedAccount), kAccountKey);
    if (!credentials().set(kCredentialService, kPasswordKey, typedPassword))
        foundation::log("WiFi login: the password could not be remembered");
    defaults().setInteger(1, kIsRememberKey);
    defaults().synchronize();
}

void RememberedWifiLogin::forget()
{
    foundation::UserDefaults::Batch forgotten(defaults());
    defaults().removeObjectForKey(kAccountKey);
    defaults().removeObjectForKey(kPasswordKey);
    defaults().removeObjectForKey(kIsRememberKey);
    credentials().remove(kCredentialService, kPasswordKey);
    defaults().synchronize();
}

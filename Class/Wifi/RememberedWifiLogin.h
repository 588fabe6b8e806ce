#pragma once
// The WiFi login the student asked the screen to remember: the account and
// the switch in the user defaults, the password in the credential store. A
// password that an earlier installation left in the user defaults is moved
// into the store the first time it is read.

#include <optional>
#include <string>

class RememberedWifiLogin {
public:
    static constexpr const char* kAccountKey = "WiFiAccount";
    static constexpr const char* kPasswordKey = "WiFiPwd";
    static constexpr const char* kIsRememberKey = "WiFiIsRemember";
    static constexpr const char* kCredentialService = "WiFiLogin";

    static std::string account();
    static std::string password();
    // The switch is on exactly when "WiFiIsRemember" is 1.
    static bool isRemembered();

    // A login with the switch on. The account, the password and the switch are
    // written unless the same account and password are stored already: a
    // changed password replaces the stored one, so the next login offers the
    // one that works.
    static void remember(const std::string& account, const std::string& password);
    // A login with the switch off: all three go.
    static void forget();

private:
    static std::optional<std::string> storedPassword();
};

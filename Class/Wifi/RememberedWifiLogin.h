#pragma once
// The WiFi login the student asked the screen to remember: the account and
// the switch in the user defaults, the password in the credential store. A
// password that an earlier installation left in the user defaults is moved
// into the store the first time it is read.
//
// Account and password are one record, though they live in two files. The
// store keeps the password under one of two names, and the user defaults name
// the one that belongs to the account: a new password goes under the other
// name first, then one write of the user defaults takes the account, the
// switch and that name together, and only then does the old password go.
// Forgetting drops the user defaults' part in one write before the store's;
// a password that a kill left without its account is never offered, and goes
// when it is next looked for. A kill at any point leaves the old pair or the
// new one; a password that it left named by nothing goes at the next start.

#include <optional>
#include <string>

class RememberedWifiLogin {
public:
    static constexpr const char* kAccountKey = "WiFiAccount";
    static constexpr const char* kPasswordKey = "WiFiPwd";
    static constexpr const char* kIsRememberKey = "WiFiIsRemember";
    static constexpr const char* kCredentialService = "WiFiLogin";
    // The user defaults' name of the store's entry that holds the password;
    // without it (installations before it) the entry is "WiFiPwd".
    static constexpr const char* kPasswordEntryKey = "WiFiPwdEntry";
    static constexpr const char* kOtherPasswordEntry = "WiFiPwd.2";

    static std::string account();
    static std::string password();
    // The switch is on exactly when "WiFiIsRemember" is 1.
    static bool isRemembered();

    // A login with the switch on. The account, the password and the switch are
    // written unless the same account and password are stored already: a
    // changed password replaces the stored one, so the next login offers the
    // one that works. When either file cannot take its part, the pair
    // remembered before stays.
    static void remember(const std::string& account, const std::string& password);
    // A login with the switch off: all three go.
    static void forget();
    // Removes every stored password but the remembered account's. At start.
    static void removeUnnamedPasswords();

private:
    // The store's entry that holds the remembered password.
    static std::string passwordEntry();
    // The password of the remembered account; none without an account.
    static std::optional<std::string> storedPassword();
};

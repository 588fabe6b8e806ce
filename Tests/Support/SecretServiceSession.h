#pragma once
// A Secret Service of the test program's own, for the tests of the credential
// store's desktop keyring: gnome-keyring on a session bus that
// dbus-run-session starts for it, with HOME and the XDG folders in a
// temporary folder, so no person's keyring is ever reached. Its keyring is
// made and unlocked with a random password at start.
//
// KeyringSessionEnvironment starts one before the program's first test and
// points DBUS_SESSION_BUS_ADDRESS at it, where the credential store (and
// every program the tests start) looks; ctest runs each test as a program
// of its own, so each has a fresh keyring. The bus, the keyring daemon and
// the helper shell end when the program closes its end of their pipe, at the
// end or however the program ends.

#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

class SecretServiceSession {
public:
    SecretServiceSession();
    ~SecretServiceSession();
    SecretServiceSession(const SecretServiceSession&) = delete;
    SecretServiceSession& operator=(const SecretServiceSession&) = delete;

    // Empty when the session did not start; failure() then says why.
    const std::string& busAddress() const { return m_address; }
    const std::string& failure() const { return m_failure; }

private:
    TempDir m_home;
    pid_t m_pid { 0 };
    int m_keepAlive { -1 };
    std::string m_address;
    std::string m_failure;
};

class KeyringSessionEnvironment : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<SecretServiceSession> m_session;
};

// One entry of the app's keyring schema as the keyring holds it.
struct KeyringEntry {
    std::string service;
    std::string account;
    std::optional<std::string> folder;
    std::string secret;
    bool operator==(const KeyringEntry&) const = default;
    friend void PrintTo(const KeyringEntry& entry, std::ostream* out)
    {
        *out << entry.service << " / " << entry.account << " / " << entry.folder.value_or("(no folder)") << " / "
             << entry.secret;
    }
};

// Every entry of the schema "org.<app name>.Credential", in no promised order.
std::vector<KeyringEntry> keyringEntries();
// Writes an entry as earlier versions did: service and account, no folder.
// It goes beside any entry of the same names.
bool storeWithoutFolder(const std::string& service, const std::string& account, const std::string& secret);
// Removes every entry of the schema: a test starts on an empty keyring
// however its program is run.
void clearKeyring();
// Writes each of the folder's entries again as earlier versions wrote it
// (without its folder); how many.
int dropFolderOfEntries(const std::string& folder);

} // namespace testsupport

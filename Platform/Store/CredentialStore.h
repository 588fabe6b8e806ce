#pragma once
// The platform's secure credential store (the phone's keychain): secrets kept
// by service and account, for the current data folder. The desktop's Secret
// Service holds them when the session bus offers one: its keyring is one per
// person, so each entry there also names its data folder, and every call
// below sees only the current folder's entries (CredentialStoreKeyring.h).
// Otherwise an AES-256-GCM file in the data directory whose key lives in a
// separate owner-only file. Secrets are never written in the clear and never
// logged.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace store {

class CredentialStore {
public:
    enum class Backend { Automatic, EncryptedFile };

    // The process-wide store.
    static CredentialStore& shared();

    explicit CredentialStore(Backend backend = Backend::Automatic) : m_backend(backend) {}

    // Replaces any secret under the same service and account.
    bool set(const std::string& service, const std::string& account, const std::string& secret);
    // In the keyring, an entry of an earlier version (without a folder) that
    // the current folder looks up and has none of its own becomes its own.
    std::optional<std::string> get(const std::string& service, const std::string& account) const;
    // True when nothing is left under that service and account.
    bool remove(const std::string& service, const std::string& account);
    // The accounts that hold a secret under service, in no promised order;
    // none when the store cannot be read.
    std::vector<std::string> accounts(const std::string& service) const;

    // Files of the encrypted-file backend (in the current data directory).
    static std::string storeFileName() { return "credentials.store"; }
    static std::string keyFileName() { return "credentials.key"; }
    static std::filesystem::path storePath();
    static std::filesystem::path keyPath();

private:
    bool useSecretService() const;
    Backend m_backend;
};

} // namespace store

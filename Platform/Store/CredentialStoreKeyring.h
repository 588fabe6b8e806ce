#pragma once
// The credential store's desktop keyring (the Secret Service on the session
// bus). Every entry is keyed by service, account and the data folder's id
// (CredentialStoreFolder.h): each call reads, lists, replaces or removes only
// that folder's entries. An entry of earlier versions has no folder; a
// look-up that finds none of the folder's own takes such an entry over, and
// nothing else touches it.

#include <optional>
#include <string>
#include <vector>

namespace store::keyring {

// Whether the session bus offers a Secret Service; looked at once.
bool available();

bool store(const std::string& folder, const std::string& service, const std::string& account,
           const std::string& secret);
std::optional<std::string> lookup(const std::string& folder, const std::string& service, const std::string& account);
// The folder's accounts under service, by their attributes alone, which a
// locked keyring gives without asking to be unlocked.
std::vector<std::string> accounts(const std::string& folder, const std::string& service);
bool clear(const std::string& folder, const std::string& service, const std::string& account);

} // namespace store::keyring

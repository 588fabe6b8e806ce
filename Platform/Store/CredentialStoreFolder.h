#pragma once
// The data folder's own name in the desktop keyring. The keyring is one per
// person, so every entry the credential store keeps there also names the
// folder it belongs to: a random id kept in the folder, with the path the
// folder had when the id was last kept. A moved folder keeps its id (and its
// secrets); a copy, whose original still holds the same id at the recorded
// path, takes a new one, so the two never share entries.

#include <filesystem>
#include <optional>
#include <string>

namespace store {

class CredentialStoreFolder {
public:
    // The current data folder's id; made (and kept) when the folder has none
    // and `create`. None when it cannot be kept.
    static std::optional<std::string> id(bool create);

    static std::string fileName() { return "credentials.keyring"; }
    static std::filesystem::path path();
};

} // namespace store

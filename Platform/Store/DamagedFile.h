#pragma once
// A database file that can no longer do its job is moved aside, never
// deleted: "<name>.corrupt-<stamp>" (with its journal files beside it, named
// the same way), so a new file can take its place while the old one stays
// for inspection.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace store {

// Which file a path names at the moment: a file replaced under the same
// name is another file.
struct FileIdentity {
    dev_t device {};
    ino_t inode {};
    bool operator==(const FileIdentity&) const = default;
};
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path);

// Renames the file and its journals; a stamp already taken gets "-2", "-3"…
// False when the file could not be moved.
bool moveAside(const std::filesystem::path& path, const std::string& stamp);

// Deletes the journal files of a database whose file is gone, so that a new
// file never replays the pages of the old one.
void removeJournals(const std::filesystem::path& path);

} // namespace store

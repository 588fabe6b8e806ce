/*
 * Moves a damaged file and its side files (the "-wal", "-shm" and "-journal" names beside it) to a
 * free ".corrupt-<stamp>" name and removes side files. It also reports a file's device and inode,
 * so callers can tell whether a path still names the same file.
 */
#include "Platform/Store/DamagedFile.h"

#include <sys/stat.h>

#include <array>

namespace store {

namespace {

constexpr std::array<const char*, 3> kJournalSuffixes { "-wal", "-shm", "-journal" };

std::filesystem::path withSuffix(const std::filesystem::path& path, const std::string& suffix)
{
    auto name = path;
    name += suffix;
    return name;
}

bool isThere(const std::filesystem::path& path)
{
    std::error_code ignored;
    // Uses symlink_status, so a dangling link still counts as taken.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// A free "corrupt-<stamp>" name for the file and each of its journals: two
// damages within one second keep both old files.
std::string freeAsideSuffix(const std::filesystem::path& path, const std::string& stamp)
{
    // With stamp S the tries are ".corrupt-S", ".corrupt-S-2", ".corrupt-S-3" and so on. A try is
    // taken when the file or any side file already exists under it, such as "name-wal.corrupt-S".
    for (int attempt = 1;; ++attempt) {
        // Appended piece by piece: GCC 12 sees a false overlap in "-" + std::to_string(n).
        std::string suffix = ".corrupt-" + stamp;
        if (attempt > 1)
            suffix.append("-").append(std::to_string(attempt));
        bool taken = isThere(withSuffix(path, suffix));
        for (const char* journal : kJournalSuffixes)
            taken = taken || isThere(withSuffix(path, journal + suffix));
        if (!taken)
            return suffix;
    }
}

} // namespace

std::optional<FileIdentity> fileIdentity(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    // stat follows symlinks, so this is the identity of the link's target.
    return FileIdentity { info.st_dev, info.st_ino };
}

bool moveAside(const std::filesystem::path& path, const std::string& stamp)
{
    const auto suffix = freeAsideSuffix(path, stamp);
    std::error_code error;
    // Only the main file's rename decides the result. The side files are then moved on a
    // best-effort basis, each under the same suffix.
    std::filesystem::rename(path, withSuffix(path, suffix), error);
    if (error)
        return false;
    for (const char* journal : kJournalSuffixes) {
        const auto journalPath = withSuffix(path, journal);
        std::error_code ignored;
        if (isThere(journalPath))
            std::filesystem::rename(journalPath, withSuffix(path, journal + suffix), ignored);
    }
    return true;
}

void removeJournals(const std::filesystem::path& path)
{
    for (const char* journal : kJournalSuffixes) {
        std::error_code ignored;
        std::filesystem::remove(withSuffix(path, journal), ignored);
    }
}

} // namespace store

#pragma once
// Damage done to a database file as a disk, a crash or a hand with an editor
// would do it. Each kind first copies the write-ahead journal into the file,
// then puts a damaged copy in the file's place (a new file, as one copied in
// from elsewhere) without journals; connections open on the old file keep it.

#include "Platform/Store/Database.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace filedamage {

inline constexpr std::size_t kPageSize = 4096;

// The file's bytes with its journal copied in.
inline std::string settledBytes(const std::filesystem::path& path)
{
    if (auto opened = store::Database::open(path))
        opened.db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

inline void replaceWith(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code ignored;
    for (const char* suffix : { "", "-wal", "-shm", "-journal" })
        std::filesystem::remove(path.string() + suffix, ignored);
    std::ofstream(path, std::ios::binary) << bytes;
}

inline void damage(const std::filesystem::path& path, const std::function<void(std::string&)>& change)
{
    auto bytes = settledBytes(path);
    change(bytes);
    replaceWith(path, bytes);
}

// Every 7th byte after the first page (which holds the table list) flipped.
inline void flipEverySeventhByteAfterFirstPage(const std::filesystem::path& path)
{
    damage(path, [](std::string& bytes) {
        for (std::size_t i = kPageSize; i < bytes.size(); i += 7)
            bytes[i] = static_cast<char>(~bytes[i]);
    });
}

// Page 3 all zeros.
inline void zeroPageThree(const std::filesystem::path& path)
{
    damage(path, [](std::string& bytes) {
        if (bytes.size() >= 3 * kPageSize)
            std::fill(bytes.begin() + 2 * kPageSize, bytes.begin() + 3 * kPageSize, '\0');
    });
}

// The header's write version past what SQLite writes: SQLite reads the
// file and refuses every write, as it does a file it may not write.
inline void markReadOnlyFormat(const std::filesystem::path& path)
{
    damage(path, [](std::string& bytes) {
        if (bytes.size() > 18)
            bytes[18] = 3;
    });
}

// Read-only for its owner, in a folder that stays writable. (A process that
// may write any file writes it all the same.)
inline void makeReadOnly(const std::filesystem::path& path)
{
    damage(path, [](std::string&) {});
    ::chmod(path.c_str(), 0400);
}

// Bytes that are not a database at all.
inline void writeGarbage(const std::filesystem::path& path)
{
    replaceWith(path, std::string(kPageSize, 'x') + "not a database");
}

// The names of the copies the app moved aside from `path` as damaged: the files
// beside it named "<name>.corrupt-<stamp>".
inline std::vector<std::string> movedAside(const std::filesystem::path& path)
{
    const std::string prefix = path.filename().string() + ".corrupt-";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) {
        const auto name = entry.path().filename().string();
        if (name.starts_with(prefix))
            names.push_back(name);
    }
    return names;
}

} // namespace filedamage

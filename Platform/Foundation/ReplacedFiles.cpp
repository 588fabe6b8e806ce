/*
 * Keeps the program's list of wholly replaced files behind a mutex and answers from it whether a
 * path may be replaced and which temporary files to remove at start. Each ReplacedFile holds a
 * lexically normalised folder and either one name or, when the name is empty, the MD5-hex rule.
 */
#include "Platform/Foundation/ReplacedFiles.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Paths.h"

#include <algorithm>
#include <mutex>

namespace foundation {
namespace fs = std::filesystem;

namespace {

constexpr size_t kMd5HexLength = 32;

// The same folder however it was spelled: "a/./b/" and "a/b".
fs::path normalFolder(const fs::path& folder)
{
    fs::path normal = folder.lexically_normal();
    // Drops the empty last element that a trailing slash leaves, so "a/b/" equals "a/b"; a bare
    // root keeps its form.
    if (!normal.has_filename() && normal.has_relative_path())
        normal = normal.parent_path();
    return normal;
}

bool isMd5Hex(std::string_view name)
{
    // Lower-case only, so a digest written in capitals does not match.
    return name.size() == kMd5HexLength
        && std::ranges::all_of(name, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

using List = std::function<std::vector<ReplacedFile>()>;

// Inside a function: a program may give its list while its statics are made.
struct Given {
    std::mutex mutex;
    List list;
};

Given& given()
{
    static Given instance;
    return instance;
}

List currentList()
{
    // The function is copied out under the lock and called outside it, so the list is built
    // without holding the mutex.
    std::lock_guard lock(given().mutex);
    return given().list;
}

} // namespace

ReplacedFile::ReplacedFile(fs::path folder, std::string name)
    : m_folder(normalFolder(folder))
    , m_name(std::move(name))
{
}

ReplacedFile ReplacedFile::at(const fs::path& path)
{
    return ReplacedFile(path.parent_path(), path.filename().string());
}

ReplacedFile ReplacedFile::md5NamedIn(const fs::path& folder)
{
    return ReplacedFile(folder, {});
}

bool ReplacedFile::hasName(std::string_view name) const
{
    return m_name.empty() ? isMd5Hex(name) : name == m_name;
}

bool ReplacedFile::names(const fs::path& path) const
{
    const fs::path normal = path.lexically_normal();
    // The comparison is lexical only, with no links resolved, so two spellings through a link
    // count as different files.
    return normal.parent_path() == m_folder && hasName(normal.filename().string());
}

namespace ReplacedFiles {

void set(List list)
{
    std::lock_guard lock(given().mutex);
    given().list = std::move(list);
}

bool mayReplace(const fs::path& path)
{
    const auto list = currentList();
    if (!list)
        return true;
    const fs::path relative = path.lexically_normal().lexically_relative(normalFolder(Paths::dataDir()));
    // A relative path that is "." or starts with ".." is the data folder itself or lies outside
    // it, so it is not checked against the list.
    const bool below = !relative.empty() && relative != "." && *relative.begin() != "..";
    if (!below)
        return true;
    const auto files = list();
    return std::ranges::any_of(files, [&](const ReplacedFile& file) { return file.names(path); });
}

void removeLeftovers()
{
    const auto list = currentList();
    if (!list)
        return;
    for (const auto& file : list())
        removeLeftoverTemporaryFiles(file.folder(), [&](std::string_view name) { return file.hasName(name); });
}

} // namespace ReplacedFiles

} // namespace foundation

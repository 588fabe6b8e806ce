#pragma once
// The files below the data folder that a program replaces whole
// (writeFileAtomically), as it lists them at start. A replacement killed
// before its rename leaves a temporary file beside its target; at start the
// program removes those of the listed files, in their folders, and nothing
// else: the data folder may hold a student's own files, some of which only
// look like them. Once a list is given, a replacement of any other file below
// the data folder is refused, so a new file joins the list or its first write
// fails.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

class ReplacedFile {
public:
    // The file at path.
    static ReplacedFile at(const std::filesystem::path& path);
    // Every file in folder named by an MD5 digest in lower-case hex (a cache
    // that names each copy by the digest of what it copies).
    static ReplacedFile md5NamedIn(const std::filesystem::path& folder);

    const std::filesystem::path& folder() const { return m_folder; }
    // Whether a file of that name in folder() is this one.
    bool hasName(std::string_view name) const;
    // Whether path names this file (or one of these).
    bool names(const std::filesystem::path& path) const;

private:
    ReplacedFile(std::filesystem::path folder, std::string name);

    std::filesystem::path m_folder;
    std::string m_name; // empty: the MD5-named files
};

namespace ReplacedFiles {

// The program's list. It is asked for at each use, so its paths follow the
// data folder. An empty function takes the list away: every file may then be
// replaced.
void set(std::function<std::vector<ReplacedFile>()> list);

// Whether path may be replaced: no list was given, path lies outside the data
// folder, or it is on the list.
bool mayReplace(const std::filesystem::path& path);

// Removes the temporary files that killed replacements of the listed files
// left beside them, and nothing else. Only while nothing writes them: the
// program calls it at start, once it holds the data folder, before anything
// writes there.
void removeLeftovers();

} // namespace ReplacedFiles

} // namespace foundation

#pragma once
// Whole-file replacement that never leaves a half-written file behind: the
// bytes go to a temporary file in the same folder, are flushed to disk, and
// the temporary file is renamed over the target.

#include <filesystem>
#include <functional>
#include <string_view>

namespace foundation {

// Whether the new file must be on disk before the call returns. Without it
// the replacement is still all-or-nothing for every reader and survives a
// crash of the process, only not a power cut; it costs a fraction of a
// flushed write, which takes milliseconds.
enum class FileSync { Flushed, Unflushed };

// Returns false (and leaves any old file untouched) when any step fails, and
// when the file lies below the data folder but is not on the program's list
// of the files it replaces whole (ReplacedFiles.h).
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileSync sync = FileSync::Flushed);

// Every write's temporary file is ".<name>.XXXXXX" beside its target (six
// letters and digits): a write killed before its rename leaves one behind.

// Removes the leftover temporary files of path. Only for a file no other
// process or thread is writing at the moment.
void removeLeftoverTemporaryFiles(const std::filesystem::path& path);
// Removes the leftover temporary files in folder (not the folders below it)
// whose target's name is one that targets accepts. The same condition as
// above. A link is not removed, nor a folder.
void removeLeftoverTemporaryFiles(const std::filesystem::path& folder,
                                  const std::function<bool(std::string_view name)>& targets);

// Called after each file this process replaced, with its path: a test reads
// the file as a kill at that moment would leave it. One observer at a time;
// an empty function ends the observation.
void observeReplacedFiles(std::function<void(const std::filesystem::path&)> observer);

} // namespace foundation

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

// Returns false (and leaves any old file untouched) when any step fails.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileSync sync = FileSync::Flushed);

// Every write's temporary file is ".<name>.XXXXXX" beside its target (six
// letters and digits): a write killed before its rename leaves one behind.

// Removes the leftover temporary files of path. Only for a file no other
// process or thread is writing at the moment.
void removeLeftoverTemporaryFiles(const std::filesystem::path& path);
// Removes every leftover temporary file in folder and the folders below it,
// whatever its target: a program calls it at start on the folder it holds,
// before anything writes there. Links are neither followed nor removed.
void removeLeftoverTemporaryFilesBelow(const std::filesystem::path& folder);

// Called after each file this process replaced, with its path: a test reads
// the file as a kill at that moment would leave it. One observer at a time;
// an empty function ends the observation.
void observeReplacedFiles(std::function<void(const std::filesystem::path&)> observer);

} // namespace foundation

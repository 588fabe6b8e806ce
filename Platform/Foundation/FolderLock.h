#pragma once
// One process at a time on a folder: an exclusive advisory lock (flock) on
// the folder itself. A lock file inside it could be removed, renamed or
// replaced (by a directory, a link) while its holder runs, and the next
// process would lock another file; the folder stays the same folder for as
// long as this process has it open.
//
// The lock is held until the process ends: past main, the static destructors
// and every thread still running, which may all still write into the folder.
// The system lets go of it when the process ends, killed or not, and it is
// not handed to programs the process starts.

#include <filesystem>
#include <string>

namespace foundation {

class FolderLock {
public:
    enum class Outcome {
        Held,          // this process holds the folder until it ends
        HeldByAnother, // another process holds it (or this one already does)
        // It cannot be taken on a folder that this process could write into
        // (the folder does not read, the file system refuses locks): another
        // process could then write beside this one.
        Failed,
        // It cannot be taken, and this process cannot write into the folder
        // either: nothing it does there can undo another's writes.
        ReadOnly,
    };

    // Tries once, without waiting. reason, when given, says why the lock
    // could not be taken (Failed, ReadOnly).
    static Outcome holdUntilExit(const std::filesystem::path& folder, std::string* reason = nullptr);
};

} // namespace foundation

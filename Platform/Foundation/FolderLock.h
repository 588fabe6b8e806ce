#pragma once
// One process at a time on a folder: an exclusive advisory lock (flock) on
// the folder itself. A lock file inside it could be removed, renamed or
// replaced (by a directory, a link) while its holder runs, and the next
// process would lock another file; the folder stays the same folder for as
// long as this process has it open.
//
// Where the folder itself cannot be locked, though no other process holds it
// (NFS, which takes an exclusive lock only on a file open for writing), a
// lock file in it, open for reading and writing, stands in. Every process on
// a folder sees the same file system, so they all lock the same way. Once the
// file is locked, its name must still name it: one put in its place meanwhile
// is opened and locked in turn.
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
        // Neither the folder nor its lock file can be locked, though this
        // process could write into the folder (the folder does not read, the
        // file system refuses locks): another process could then write
        // beside this one.
        Failed,
        // It cannot be taken, and this process cannot write into the folder
        // either: nothing it does there can undo another's writes.
        ReadOnly,
    };

    // Tries once, without waiting; lockFileName names the lock file that
    // stands in for the folder. reason, when given, says why the lock could
    // not be taken (Failed, ReadOnly).
    static Outcome holdUntilExit(const std::filesystem::path& folder, const std::string& lockFileName,
                                 std::string* reason = nullptr);
};

} // namespace foundation

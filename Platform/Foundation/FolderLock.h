#pragma once
// One process at a time on a folder: an exclusive advisory lock (flock) on a
// lock file inside it, held until the process ends or the lock is dropped.
// The lock goes with the process, so a killed holder never leaves the folder
// locked, and it is not handed to programs the process starts.

#include <filesystem>

namespace foundation {

class FolderLock {
public:
    enum class Outcome {
        Held,          // this process holds the folder now
        HeldByAnother, // another process holds it
        Unavailable,   // the lock file cannot be opened (a read-only folder, say)
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(FolderLock&& other) noexcept;
    FolderLock& operator=(FolderLock&& other) noexcept;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Tries once, without waiting, to take lockFile (created 0600 when missing).
    Outcome tryTake(const std::filesystem::path& lockFile);
    bool held() const { return m_fd >= 0; }

private:
    void release();

    int m_fd { -1 };
};

} // namespace foundation

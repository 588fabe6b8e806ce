#include "Platform/Foundation/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace foundation {

namespace {

// One exclusive lock, without waiting: 0, or why it was not taken.
int lockExclusively(int fd)
{
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// How often a lock file that was replaced while this process locked it is
// opened again before the lock is given up.
constexpr int kLockFileTries = 8;

struct FileLock {
    int fd { -1 };
    int error { 0 };      // when fd < 0 and the reason is a system error
    std::string reason;   // when fd < 0 and it is none
};

// The lock on the file name in the folder open as folderFd: made when
// missing, opened for reading and writing, never through a link (nor a pipe
// it would wait on).
FileLock lockFileIn(int folderFd, const std::string& name)
{
    for (int attempt = 0; attempt < kLockFileTries; ++attempt) {
        const int fd = ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0)
            return { .error = errno };
        struct stat locked {};
        if (::fstat(fd, &locked) != 0 || !S_ISREG(locked.st_mode)) {
            ::close(fd);
            return { .reason = "not a file" };
        }
        if (const int error = lockExclusively(fd); error != 0) {
            ::close(fd);
            return { .error = error };
        }
        // A file put in its place since it was opened is the one the next
        // process would lock.
        struct stat named {};
        if (::fstatat(folderFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == locked.st_dev
            && named.st_ino == locked.st_ino)
            return { .fd = fd };
        ::close(fd);
    }
    return { .reason = "replaced each time it was locked" };
}

} // namespace

FolderLock::Outcome FolderLock::holdUntilExit(const std::filesystem::path& folder, const std::string& lockFileName,
                                              std::string* reason)
{
    const auto fail = [&](const std::string& why) {
        if (reason)
            *reason = why;
        // Only a folder that is there and refuses this process's writes is
        // read-only; a missing one, say, is a failure.
        if (::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS))
            return Outcome::ReadOnly;
        return Outcome::Failed;
    };
    // Close-on-exec: a program the process starts must not keep the folder
    // locked after the process ended.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return fail(std::strerror(errno));
    const int error = lockExclusively(fd);
    if (error == 0) {
        // The descriptor is never closed: closing it is what would let the
        // lock go before the process ends.
        return Outcome::Held;
    }
    if (error == EWOULDBLOCK) {
        ::close(fd);
        return Outcome::HeldByAnother;
    }
    const FileLock file = lockFileIn(fd, lockFileName);
    ::close(fd);
    if (file.fd >= 0)
        return Outcome::Held; // its descriptor is never closed either
    if (file.error == EWOULDBLOCK)
        return Outcome::HeldByAnother;
    return fail(std::string(std::strerror(error)) + "; " + lockFileName + ": "
                + (file.error != 0 ? std::strerror(file.error) : file.reason));
}

} // namespace foundation

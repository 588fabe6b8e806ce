#include "Platform/Foundation/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace foundation {

FolderLock::Outcome FolderLock::holdUntilExit(const std::filesystem::path& folder, std::string* reason)
{
    const auto fail = [&](int error) {
        if (reason)
            *reason = std::strerror(error);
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
        return fail(errno);
    int result;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Outcome::HeldByAnother;
        return fail(error);
    }
    // The descriptor is never closed: closing it is what would let the lock
    // go before the process ends.
    return Outcome::Held;
}

} // namespace foundation

// Preloaded into the program by its tests (LD_PRELOAD): flock as another file
// system gives it, chosen by TEST_FLOCK.
//   nfs           NFS, where an exclusive lock needs a descriptor open for
//                 writing (flock(2), "NFS details"): EBADF otherwise.
//   nfs-replaced  the same, and the first file to be locked is replaced at
//                 its name just before, as a hand might do between its
//                 opening and its lock.
//   none          a file system that takes no locks: ENOLCK.
// Without TEST_FLOCK, flock is the system's own.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using Flock = int (*)(int, int) noexcept;

bool g_replacedOne = false;

// Puts a new file where the file open as fd is.
void replaceAtItsName(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = ::readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return;
    path[length] = '\0';
    const std::string other = std::string(path) + ".new";
    const int made = ::open(other.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (made < 0)
        return;
    ::close(made);
    ::rename(other.c_str(), path);
}

} // namespace

extern "C" int flock(int fd, int operation) noexcept
{
    static const auto real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    const char* given = std::getenv("TEST_FLOCK");
    const std::string mode = given ? given : "";
    if (mode == "none") {
        errno = ENOLCK;
        return -1;
    }
    if (mode == "nfs" || mode == "nfs-replaced") {
        const int flags = ::fcntl(fd, F_GETFL);
        if ((operation & LOCK_EX) != 0 && flags >= 0 && (flags & O_ACCMODE) == O_RDONLY) {
            errno = EBADF;
            return -1;
        }
        struct stat file {};
        if (mode == "nfs-replaced" && !g_replacedOne && ::fstat(fd, &file) == 0 && S_ISREG(file.st_mode)) {
            g_replacedOne = true;
            replaceAtItsName(fd);
        }
    }
    return real(fd, operation);
}

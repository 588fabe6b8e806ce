#include "Platform/Foundation/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace foundation {
namespace fs = std::filesystem;

namespace {

bool writeAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The rename itself is only durable once the folder entry is on disk.
void syncFolder(const fs::path& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

bool writeFileAtomically(const fs::path& path, std::string_view bytes, FileSync sync)
{
    if (path.empty() || !path.has_filename())
        return false;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temp = folder.string();
    temp.append("/.").append(path.filename().string()).append(".XXXXXX");

    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // mkostemp creates the file 0600, which suits preferences that hold
    // personal data: nothing else on the machine needs to read them.

    // The bytes first, then the flush: a flush before the write would put an empty file on disk.
    const bool written = writeAll(fd, bytes) && (sync == FileSync::Unflushed || ::fsync(fd) == 0);
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    if (sync == FileSync::Flushed)
        syncFolder(folder);
    return true;
}

} // namespace foundation

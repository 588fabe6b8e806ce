#include "Platform/Foundation/AtomicFile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/ReplacedFiles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <string_view>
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

std::mutex g_observerMutex;
std::function<void(const fs::path&)> g_observer;

// The temporary file's name before mkostemp fills in its six characters.
// Appended piece by piece: GCC 12's optimiser warns (-Wrestrict) on the
// operator+ chain "." + name + ".", a false alarm inside std::string.
std::string temporaryPrefix(const fs::path& path)
{
    std::string prefix = ".";
    prefix.append(path.filename().string());
    prefix.push_back('.');
    return prefix;
}

constexpr size_t kTemporarySuffixLength = 6; // mkostemp's "XXXXXX"

void tellObserver(const fs::path& path)
{
    std::lock_guard lock(g_observerMutex);
    if (g_observer)
        g_observer(path);
}

} // namespace

void observeReplacedFiles(std::function<void(const fs::path&)> observer)
{
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

namespace {

bool isTemporarySuffix(std::string_view suffix)
{
    return suffix.size() == kTemporarySuffixLength
        && std::ranges::all_of(suffix, [](unsigned char c) { return std::isalnum(c) != 0; });
}

// The name of the target whose write left the temporary file name
// (".<target>.XXXXXX"), or "" when name is no temporary file's.
std::string_view targetOfTemporaryName(std::string_view name)
{
    constexpr size_t shortest = 1 + 1 + 1 + kTemporarySuffixLength;
    if (name.size() < shortest || name.front() != '.' || name[name.size() - kTemporarySuffixLength - 1] != '.'
        || !isTemporarySuffix(name.substr(name.size() - kTemporarySuffixLength)))
        return {};
    return name.substr(1, name.size() - kTemporarySuffixLength - 2);
}

// A regular file itself, not a link to one.
void removeIfRegularFile(const fs::directory_entry& entry)
{
    std::error_code ec;
    if (entry.is_regular_file(ec) && !entry.is_symlink(ec))
        fs::remove(entry.path(), ec);
}

} // namespace

void removeLeftoverTemporaryFiles(const fs::path& folder, const std::function<bool(std::string_view name)>& targets)
{
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::string_view target = targetOfTemporaryName(name);
        if (!target.empty() && targets(target))
            removeIfRegularFile(*it);
    }
}

void removeLeftoverTemporaryFiles(const fs::path& path)
{
    if (path.empty() || !path.has_filename())
        return;
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const std::string own = path.filename().string();
    removeLeftoverTemporaryFiles(folder, [&](std::string_view name) { return name == own; });
}

bool writeFileAtomically(const fs::path& path, std::string_view bytes, FileSync sync)
{
    if (path.empty() || !path.has_filename())
        return false;
    if (!ReplacedFiles::mayReplace(path)) {
        // The start-up sweep would never remove what a killed write of it
        // left: such a file joins the list instead.
        log("not written: " + path.string() + " is not on the list of files replaced whole");
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::string temp = folder.string();
    temp.append("/").append(temporaryPrefix(path)).append(kTemporarySuffixLength, 'X');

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
    tellObserver(path);
    return true;
}

} // namespace foundation

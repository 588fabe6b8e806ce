/*
 * Makes the app's files owner-only: new files through the process umask, and existing trees
 * through a permission walk.
 */
#include "Platform/Foundation/PrivateFiles.h"

#include <sys/stat.h>

namespace foundation {
namespace fs = std::filesystem;

namespace {

constexpr auto kNotOwner = fs::perms::group_all | fs::perms::others_all;

void restrict(const fs::path& path, const fs::file_status& status)
{
    std::error_code ec;
    // Folders get exactly owner rwx, while files only lose group and other bits, so an
    // owner-read-only file stays read-only; links and other kinds are left untouched.
    if (fs::is_directory(status))
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace, ec);
    else if (fs::is_regular_file(status))
        fs::permissions(path, kNotOwner, fs::perm_options::remove, ec);
}

} // namespace

void createFilesPrivately()
{
    ::umask(077);
}

void makePrivate(const fs::path& root)
{
    std::error_code ec;
    const auto status = fs::symlink_status(root, ec);
    // This uses the symlink status, so a root that is a link is never walked.
    if (ec || !fs::is_directory(status) || (status.permissions() & kNotOwner) == fs::perms::none)
        return;
    restrict(root, status);
    // Links are not followed: only what lies inside the tree changes.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec))
        restrict(it->path(), it->symlink_status(ec));
}

} // namespace foundation

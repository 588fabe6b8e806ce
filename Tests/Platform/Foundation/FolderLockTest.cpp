// One process at a time on a folder: the lock is on the folder itself, so
// nothing done to the files inside undoes it, and once taken it is held for
// the rest of the process.

#include "Platform/Foundation/FolderLock.h"

#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using foundation::FolderLock;

const std::string kLockFile = "app.lock";

// flock locks belong to an open file: a second take in this process, through
// a descriptor of its own, meets the first as another process would.
TEST(FolderLockTest, ATakenFolderStaysHeldWhateverIsDoneInsideIt)
{
    testsupport::TempDir folder;
    ASSERT_EQ(FolderLock::holdUntilExit(folder.path(), kLockFile), FolderLock::Outcome::Held);
    EXPECT_EQ(FolderLock::holdUntilExit(folder.path(), kLockFile), FolderLock::Outcome::HeldByAnother);

    std::ofstream(folder.path() / kLockFile).close();
    fs::rename(folder.path() / kLockFile, folder.path() / "moved.lock");
    fs::create_directory(folder.path() / kLockFile);
    fs::create_symlink("/dev/null", folder.path() / "null.lock");
    EXPECT_EQ(FolderLock::holdUntilExit(folder.path(), kLockFile), FolderLock::Outcome::HeldByAnother);
}

TEST(FolderLockTest, AFolderThatIsNotThereCannotBeLocked)
{
    testsupport::TempDir parent;
    std::string reason;
    EXPECT_EQ(FolderLock::holdUntilExit(parent.path() / "missing", kLockFile, &reason), FolderLock::Outcome::Failed);
    EXPECT_EQ(reason, "No such file or directory");
}

} // namespace

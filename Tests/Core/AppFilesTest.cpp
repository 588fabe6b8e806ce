// The files the app replaces whole are one list, given at start: a start
// removes what killed writes of these left, in their folders, and a file of
// the student's in the data folder stays, whatever its name looks like.

#include "Class/Core/Shell/AppFiles.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Security/Digest.h"

#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using AppFilesTest = testsupport::PlatformTest;

TEST_F(AppFilesTest, AStartRemovesTheTemporaryFilesOfTheAppsOwnWritesOnly)
{
    const std::string cached = security::md5Hex("http://127.0.0.1:8889/pictures/1.png");
    const std::vector<fs::path> leftovers = {
        "Library/Preferences/.velmora.plist.Ab12Cd",
        "Library/.DeviceIdentifier.Zz9Yy8",
        "Documents/.column.archiv17.Qw3Er5",
        "Documents/.iconImage.png.Po9Iu8",
        "Documents/.radiusdial.conf.Lk7Jh6",
        ".credentials.store.Mn4Bv6",
        ".credentials.key.Aa0Bb1",
        "Library/Caches/images/." + cached + ".q1W2e3",
    };
    const std::vector<fs::path> kept = {
        ".bashrc.backup",
        "mine/.thesis.draft2",
        "mine/notes.txt",
        ".velmora.plist.Ab12Cd",
        "Documents/.velmora.plist.Ab12Cd",
        "Library/Preferences/.column.archiv17.Qw3Er5",
        "Library/Caches/." + cached + ".q1W2e3",
        // A file the app writes, but not whole.
        "Documents/.voice.sqlite.Ab12Cd",
    };
    for (const auto& each : leftovers) {
        fs::create_directories((dataDir() / each).parent_path());
        std::ofstream(dataDir() / each) << "half";
    }
    for (const auto& each : kept) {
        fs::create_directories((dataDir() / each).parent_path());
        std::ofstream(dataDir() / each) << "kept";
    }

    foundation::ReplacedFiles::removeLeftovers();

    for (const auto& each : leftovers)
        EXPECT_FALSE(fs::exists(dataDir() / each)) << each;
    for (const auto& each : kept)
        EXPECT_TRUE(fs::exists(dataDir() / each)) << each;
}

// A file left off the list would keep its leftovers: its write fails instead.
TEST_F(AppFilesTest, AFileThatIsNotOnTheListCannotBeReplaced)
{
    EXPECT_FALSE(foundation::writeFileAtomically(foundation::Paths::documentPath("notes.plist"), "bytes"));
    EXPECT_FALSE(fs::exists(foundation::Paths::documentPath("notes.plist")));
    EXPECT_TRUE(foundation::writeFileAtomically(foundation::Paths::documentPath(AppFiles::kColumnArchive), "bytes"));
}

} // namespace

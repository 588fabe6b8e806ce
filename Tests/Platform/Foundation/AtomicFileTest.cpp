// What a write killed before its rename leaves, a temporary file beside its
// target, is removed at the next start by one rule for every atomic write:
// in the whole data folder, whatever the target.

#include "Platform/Foundation/AtomicFile.h"

#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using AtomicFileTest = testsupport::PlatformTest;

TEST_F(AtomicFileTest, EveryLeftoverTemporaryFileBelowAFolderIsRemovedAndNothingElse)
{
    const fs::path hash = "0123456789abcdef0123456789abcdef";
    // The temporary files of the preferences, the device identifier, the home
    // columns, a cached image, the credential store and its key.
    const std::vector<fs::path> leftovers = {
        "Library/Preferences/.velmora.plist.a1B2c3",
        "Library/.DeviceIdentifier.Zz9Yy8",
        "Documents/.column.archiv17.XXXXXX",
        "Library/Caches/images/." + hash.string() + ".q1W2e3",
        ".credentials.store.000000",
        ".credentials.key.AbCdEf",
    };
    const std::vector<fs::path> kept = {
        "Library/Preferences/velmora.plist",
        "Library/DeviceIdentifier",
        "Library/Caches/images" / hash,
        ".hidden",
        ".name.a1B2c",       // five characters
        ".name.a1B2c3d",     // seven
        ".name.a1B2-3",      // not a letter or digit
        "name.a1B2c3",       // no leading dot
        "..a1B2c3",          // no name
    };
    for (const auto& each : leftovers) {
        fs::create_directories((dataDir() / each).parent_path());
        std::ofstream(dataDir() / each) << "half";
    }
    for (const auto& each : kept) {
        fs::create_directories((dataDir() / each).parent_path());
        std::ofstream(dataDir() / each) << "kept";
    }
    // Neither a folder nor a link of such a name is a temporary file, and a
    // link to a folder elsewhere is not entered.
    testsupport::TempDir elsewhere;
    std::ofstream(elsewhere.path() / ".outside.a1B2c3") << "not ours";
    fs::create_directories(dataDir() / "Documents" / ".folder.a1B2c3");
    fs::create_symlink(dataDir() / "Library/DeviceIdentifier", dataDir() / "Library" / ".link.a1B2c3");
    fs::create_directory_symlink(elsewhere.path(), dataDir() / "Documents" / "elsewhere");

    foundation::removeLeftoverTemporaryFilesBelow(dataDir());

    for (const auto& each : leftovers)
        EXPECT_FALSE(fs::exists(dataDir() / each)) << each;
    for (const auto& each : kept)
        EXPECT_TRUE(fs::exists(dataDir() / each)) << each;
    EXPECT_TRUE(fs::is_directory(dataDir() / "Documents" / ".folder.a1B2c3"));
    EXPECT_TRUE(fs::is_symlink(dataDir() / "Library" / ".link.a1B2c3"));
    EXPECT_TRUE(fs::exists(elsewhere.path() / ".outside.a1B2c3"));
}

} // namespace

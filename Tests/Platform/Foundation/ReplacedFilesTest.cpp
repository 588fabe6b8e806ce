// What a write killed before its rename leaves, a temporary file beside its
// target, is removed at the next start for the files the program lists as
// replaced whole, in their folders, and for nothing else: the data folder may
// hold a student's own files. A file below the data folder that is not on the
// list cannot be replaced, so none is left out of the sweep.

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/ReplacedFiles.h"

#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using foundation::ReplacedFile;
namespace ReplacedFiles = foundation::ReplacedFiles;

const std::string kHash = "0123456789abcdef0123456789abcdef";

// A program's list: a file in a folder below the data folder, two in the data
// folder itself and a folder of copies named by their digests.
class ReplacedFilesTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        ReplacedFiles::set([] {
            const fs::path data = foundation::Paths::dataDir();
            return std::vector<ReplacedFile> {
                ReplacedFile::at(data / "Library/Preferences/velmora.plist"),
                ReplacedFile::at(data / "Library/DeviceIdentifier"),
                ReplacedFile::at(data / "credentials.store"),
                ReplacedFile::at(data / "credentials.key"),
                ReplacedFile::md5NamedIn(data / "Library/Caches/images"),
            };
        });
    }
    void TearDown() override
    {
        ReplacedFiles::set({});
        PlatformTest::TearDown();
    }
    void plant(const fs::path& relative, const std::string& bytes)
    {
        fs::create_directories((dataDir() / relative).parent_path());
        std::ofstream(dataDir() / relative) << bytes;
    }
};

TEST_F(ReplacedFilesTest, AStartRemovesTheLeftoversOfTheListedFilesAndNothingElse)
{
    const std::vector<fs::path> leftovers = {
        "Library/Preferences/.velmora.plist.a1B2c3",
        "Library/.DeviceIdentifier.Zz9Yy8",
        "Library/Caches/images/." + kHash + ".q1W2e3",
        ".credentials.store.000000",
        ".credentials.key.AbCdEf",
    };
    const std::vector<fs::path> kept = {
        "Library/Preferences/velmora.plist",
        "Library/DeviceIdentifier",
        "Library/Caches/images" / fs::path(kHash),
        // A student's own files, of the same form.
        ".bashrc.backup",
        "mine/.thesis.draft2",
        "mine/notes.txt",
        // A listed file's name in another folder.
        ".velmora.plist.Ab12Cd",
        "Documents/.velmora.plist.Ab12Cd",
        "Library/Caches/." + kHash + ".q1W2e3",
        "Library/Caches/images/old/." + kHash + ".q1W2e3",
        // In the right folder, but not a listed file's temporary file.
        "Library/Preferences/.other.plist.Ab12Cd",
        "Library/Preferences/.velmora.plist.Ab12C",   // five characters
        "Library/Preferences/.velmora.plist.Ab12Cd7", // seven
        "Library/Preferences/.velmora.plist.Ab-2Cd",  // not a letter or digit
        "Library/Preferences/velmora.plist.Ab12Cd",   // no leading dot
        "Library/Caches/images/.0123456789ABCDEF0123456789ABCDEF.q1W2e3", // no lower-case digest
        "Library/Caches/images/." + kHash.substr(1) + ".q1W2e3",          // 31 digits
        "Library/Caches/images/." + kHash + "0.q1W2e3",                   // 33
    };
    for (const auto& each : leftovers)
        plant(each, "half");
    for (const auto& each : kept)
        plant(each, "kept");
    // Neither a folder nor a link of a leftover's name is a temporary file.
    fs::create_directories(dataDir() / "Library/Preferences/.velmora.plist.Qq1Ww2");
    fs::create_symlink(dataDir() / "mine/notes.txt", dataDir() / ".credentials.key.Zz9Yy8");

    ReplacedFiles::removeLeftovers();

    for (const auto& each : leftovers)
        EXPECT_FALSE(fs::exists(dataDir() / each)) << each;
    for (const auto& each : kept)
        EXPECT_TRUE(fs::exists(dataDir() / each)) << each;
    EXPECT_TRUE(fs::is_directory(dataDir() / "Library/Preferences/.velmora.plist.Qq1Ww2"));
    EXPECT_TRUE(fs::is_symlink(dataDir() / ".credentials.key.Zz9Yy8"));
}

TEST_F(ReplacedFilesTest, OnlyAListedFileBelowTheDataFolderCanBeReplaced)
{
    const testsupport::TempDir elsewhere;
    const struct {
        fs::path path;
        bool replaced;
    } cases[] = {
        { dataDir() / "Library/Preferences/velmora.plist", true },
        { dataDir() / "Library/Preferences/../Preferences/velmora.plist", true },
        { dataDir() / "credentials.key", true },
        { dataDir() / "Library/Caches/images" / kHash, true },
        { elsewhere.path() / "shot.png", true },
        { dataDir() / "Documents/notes.plist", false },
        { dataDir() / "Library/velmora.plist", false },
        { dataDir() / "Library/Caches/images/picture.png", false },
        { dataDir() / "Library/Caches/images/old" / kHash, false },
    };
    for (const auto& c : cases) {
        fs::create_directories(c.path.parent_path());
        EXPECT_EQ(foundation::writeFileAtomically(c.path, "bytes"), c.replaced) << c.path;
        EXPECT_EQ(fs::exists(c.path), c.replaced) << c.path;
    }
    // Nor is a temporary file left for a refused one.
    EXPECT_TRUE(fs::is_empty(dataDir() / "Documents"));

    // Without a list, as in a program that gives none, any file can be.
    ReplacedFiles::set({});
    EXPECT_TRUE(foundation::writeFileAtomically(dataDir() / "Documents/notes.plist", "bytes"));
}

} // namespace

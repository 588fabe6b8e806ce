/*
 * Checks a credential store that keeps its items in encrypted files under the test's data folder.
 * Values set per service and account must read back, be replaced, be listed per service and be
 * removed, and a second store object over the same files must see them. The remaining tests
 * inspect the files themselves: no readable text, owner-only permission bits, a 32-byte key, a
 * flipped byte or a deleted key making earlier items unreadable, and both files written through
 * the atomic replacement that foundation::observeReplacedFiles reports.
 */
#include "Platform/Store/CredentialStore.h"

#include "Platform/Foundation/AtomicFile.h"

#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {

class CredentialStoreTest : public testsupport::PlatformTest {
protected:
    // The backend is named outright so the items land in files under dataDir(), where fileBytes
    // can read them.
    store::CredentialStore credentials { store::CredentialStore::Backend::EncryptedFile };

    // Reads a file's raw bytes through rdbuf(); a file that cannot be opened gives an empty
    // string, which the non-empty check below would catch.
    std::string fileBytes(const std::string& name)
    {
        std::ifstream in(dataDir() / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(CredentialStoreTest, RoundTrip)
{
    // Before anything is set, a lookup gives an empty optional.
    EXPECT_FALSE(credentials.get("wifi", "alice"));
    // Spaces, a symbol and non-ASCII UTF-8 must come back byte for byte.
    ASSERT_TRUE(credentials.set("wifi", "alice", "p@ss 密码"));
    ASSERT_TRUE(credentials.set("wifi", "bob", "other"));
    // The same account under another service is a separate item.
    ASSERT_TRUE(credentials.set("radius", "alice", "third"));
    EXPECT_EQ(credentials.get("wifi", "alice"), std::optional<std::string>("p@ss 密码"));
    // Setting an existing service and account pair overwrites its value.
    ASSERT_TRUE(credentials.set("wifi", "alice", "replaced"));
    EXPECT_EQ(credentials.get("wifi", "alice"), std::optional<std::string>("replaced"));

    // Another instance (a later run) reads the same items.
    store::CredentialStore later(store::CredentialStore::Backend::EncryptedFile);
    // A second instance built after the writes can only answer from what is on disk.
    EXPECT_EQ(later.get("radius", "alice"), std::optional<std::string>("third"));

    EXPECT_TRUE(credentials.remove("wifi", "alice"));
    EXPECT_FALSE(credentials.get("wifi", "alice"));
    EXPECT_EQ(credentials.get("wifi", "bob"), std::optional<std::string>("other"));
    // Removing a pair that was never set still reports success.
    EXPECT_TRUE(credentials.remove("wifi", "nobody"));
}

TEST_F(CredentialStoreTest, AccountsAreListedByService)
{
    // The store promises no order for accounts, so each list is sorted before it is compared.
    const auto sorted = [this](const std::string& service) {
        auto accounts = credentials.accounts(service);
        std::sort(accounts.begin(), accounts.end());
        return accounts;
    };
    EXPECT_TRUE(sorted("wifi").empty()) << "no store yet";
    ASSERT_TRUE(credentials.set("wifi", "alice", "one"));
    ASSERT_TRUE(credentials.set("wifi", "bob", "two"));
    ASSERT_TRUE(credentials.set("radius", "carol", "three"));
    EXPECT_EQ(sorted("wifi"), (std::vector<std::string> { "alice", "bob" }));
    EXPECT_EQ(sorted("radius"), std::vector<std::string> { "carol" });
    // A service is matched by its whole name, so a prefix of one finds nothing.
    EXPECT_TRUE(sorted("wif").empty());
    ASSERT_TRUE(credentials.remove("wifi", "alice"));
    EXPECT_EQ(sorted("wifi"), std::vector<std::string> { "bob" });
}

TEST_F(CredentialStoreTest, FileIsNotPlainTextAndKeyFileIsOwnerOnly)
{
    ASSERT_TRUE(credentials.set("wifi-service", "alice-account", "VerySecretPassword"));
    const auto stored = fileBytes(store::CredentialStore::storeFileName());
    ASSERT_FALSE(stored.empty());
    // The service and account names must be absent from the file as well as the value.
    for (const char* clear : { "VerySecretPassword", "alice-account", "wifi-service" })
        EXPECT_EQ(stored.find(clear), std::string::npos) << clear;

    struct stat info {};
    ASSERT_EQ(::stat((dataDir() / store::CredentialStore::keyFileName()).c_str(), &info), 0);
    // The key file must be exactly 0600; the store file is only required to give nothing to group
    // or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat((dataDir() / store::CredentialStore::storeFileName()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
    EXPECT_EQ(fileBytes(store::CredentialStore::keyFileName()).size(), 32u);
}

TEST_F(CredentialStoreTest, TamperedFileReadsAsEmpty)
{
    ASSERT_TRUE(credentials.set("wifi", "alice", "secret"));
    auto bytes = fileBytes(store::CredentialStore::storeFileName());
    // Flips the low bit of the middle byte and rewrites the file at the same length; the item must
    // then read as absent, not as altered text.
    bytes[bytes.size() / 2] ^= 0x01;
    std::ofstream(dataDir() / store::CredentialStore::storeFileName(), std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_FALSE(credentials.get("wifi", "alice"));
}

TEST_F(CredentialStoreTest, LostKeyMakesOldItemsUnreadable)
{
    ASSERT_TRUE(credentials.set("wifi", "alice", "secret"));
    // Once the key file is gone, new items still work, but an item written under the old key stays
    // unreadable.
    std::filesystem::remove(dataDir() / store::CredentialStore::keyFileName());
    EXPECT_FALSE(credentials.get("wifi", "alice"));
    ASSERT_TRUE(credentials.set("wifi", "bob", "new"));
    EXPECT_EQ(credentials.get("wifi", "bob"), std::optional<std::string>("new"));
    EXPECT_FALSE(credentials.get("wifi", "alice"));
}

// Both files are replaced through the one atomic write, so what a kill leaves
// of a write is a temporary file of the kind a start removes.
TEST_F(CredentialStoreTest, BothFilesAreReplacedThroughTheAtomicWrite)
{
    // The observer is cleared right after set(), so only that call's replacements are recorded;
    // the expected order is the key file, then the store file.
    std::vector<std::string> replaced;
    foundation::observeReplacedFiles([&](const std::filesystem::path& path) { replaced.push_back(path.filename()); });
    const bool stored = credentials.set("wifi", "alice", "secret");
    foundation::observeReplacedFiles({});
    ASSERT_TRUE(stored);
    EXPECT_EQ(replaced, (std::vector<std::string> { store::CredentialStore::keyFileName(),
                                                     store::CredentialStore::storeFileName() }));
    // No ".tmp" leftovers may remain after a successful set.
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        EXPECT_FALSE(entry.path().filename().string().ends_with(".tmp")) << entry.path();
}

} // namespace

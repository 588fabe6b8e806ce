// The credential store on the desktop keyring, which is one per person: a
// Secret Service of the test's own (Tests/Support/SecretServiceSession.h).
// Every entry belongs to one data folder, and no folder reads, lists,
// replaces or removes another's.

#include "Platform/Store/CredentialStore.h"
#include "Platform/Store/CredentialStoreFolder.h"

#include "Platform/Foundation/Paths.h"
#include "Tests/Support/PlatformTest.h"
#include "Tests/Support/SecretServiceSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using testsupport::KeyringEntry;

// Registering the keyring session environment at static initialization puts it in place before any
// test runs; gtest owns the environment, and the pointer is kept only so that the call is made.
[[maybe_unused]] const auto* const g_keyring
    = ::testing::AddGlobalTestEnvironment(new testsupport::KeyringSessionEnvironment);

// Every entry in these tests uses this one service, so two folders' entries under the same account
// are kept apart only by the folder they belong to.
constexpr const char* kService = "radiusdial";

class KeyringCredentialStoreTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Clearing the keyring first means no test sees entries left behind by an earlier one.
        testsupport::clearKeyring();
        fs::create_directories(folderA());
        fs::create_directories(folderB());
    }

    fs::path folderA() const { return m_folders.path() / "a"; }
    fs::path folderB() const { return m_folders.path() / "b"; }
    // The data folder is process-wide, and the same credentials object serves every folder: after
    // use(), its calls act on the new folder's entries.
    static void use(const fs::path& folder) { foundation::Paths::setDataDir(folder); }

    // The tests don't rely on accounts() returning names in a fixed order, so lists of more than
    // one name are compared sorted.
    static std::vector<std::string> sorted(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every entry the keyring holds of that folder (by its id), or of none.
    static std::vector<KeyringEntry> entriesOf(const std::optional<std::string>& folder)
    {
        // Passing std::nullopt selects the entries stored with no folder at all.
        std::vector<KeyringEntry> found;
        for (const auto& entry : testsupport::keyringEntries())
            if (entry.folder == folder)
                found.push_back(entry);
        return found;
    }

    store::CredentialStore credentials;

private:
    testsupport::TempDir m_folders;
};

TEST_F(KeyringCredentialStoreTest, EachFolderReadsListsReplacesAndRemovesOnlyItsOwnEntries)
{
    use(folderA());
    ASSERT_TRUE(credentials.set(kService, "x", "a-secret"));
    // Once a folder has stored an entry, it has an id, and its entries in the keyring carry that
    // id.
    const auto a = store::CredentialStoreFolder::id(false);
    ASSERT_TRUE(a);
    use(folderB());
    ASSERT_TRUE(credentials.set(kService, "x", "b-secret"));
    ASSERT_TRUE(credentials.set(kService, "y", "b-other"));
    const auto b = store::CredentialStoreFolder::id(false);
    ASSERT_TRUE(b);
    // The ids differ, so account "x" in A and account "x" in B are two separate entries.
    EXPECT_NE(*a, *b);
    // In the keyring, not in the folder's file.
    EXPECT_FALSE(fs::exists(folderB() / store::CredentialStore::storeFileName()));
    // B's set of "x" has left A's "x" and its secret unchanged.
    EXPECT_EQ(entriesOf(a), (std::vector<KeyringEntry> { { kService, "x", a, "a-secret" } }));

    EXPECT_EQ(credentials.get(kService, "x"), "b-secret");
    EXPECT_EQ(sorted(credentials.accounts(kService)), (std::vector<std::string> { "x", "y" }));
    // A sweep of every entry B lists.
    for (const auto& account : credentials.accounts(kService))
        EXPECT_TRUE(credentials.remove(kService, account));
    EXPECT_TRUE(credentials.accounts(kService).empty());
    EXPECT_EQ(credentials.get(kService, "x"), std::nullopt);

    use(folderA());
    EXPECT_EQ(credentials.get(kService, "x"), "a-secret");
    EXPECT_EQ(credentials.accounts(kService), std::vector<std::string> { "x" });
    EXPECT_TRUE(credentials.set(kService, "x", "a-changed"));
    EXPECT_EQ(entriesOf(a), (std::vector<KeyringEntry> { { kService, "x", a, "a-changed" } }));
    // B's sweep removed only B's entries, so B's id has none left.
    EXPECT_TRUE(entriesOf(b).empty());
}

TEST_F(KeyringCredentialStoreTest, AnEntryOfAnEarlierVersionIsTakenOverByTheFolderThatLooksItUpAndSweptByNoOther)
{
    // Stores an entry that carries no folder id.
    ASSERT_TRUE(testsupport::storeWithoutFolder(kService, "x", "earlier"));

    // B neither lists it nor removes it, though it names an entry of its own the same.
    use(folderB());
    ASSERT_TRUE(credentials.set(kService, "y", "b-secret"));
    EXPECT_EQ(credentials.accounts(kService), std::vector<std::string> { "y" });
    // Removing "x" from B still returns true, yet the entry with no folder survives, as the next
    // check shows.
    EXPECT_TRUE(credentials.remove(kService, "x"));
    EXPECT_TRUE(credentials.remove(kService, "y"));
    EXPECT_EQ(entriesOf(std::nullopt), (std::vector<KeyringEntry> { { kService, "x", std::nullopt, "earlier" } }));

    use(folderA());
    // Before A looks it up, the entry without a folder is listed by no folder.
    EXPECT_TRUE(credentials.accounts(kService).empty());
    EXPECT_EQ(credentials.get(kService, "x"), "earlier");
    const auto a = store::CredentialStoreFolder::id(false);
    ASSERT_TRUE(a);
    // The get has tagged the one entry with A's id without adding a second entry.
    EXPECT_EQ(testsupport::keyringEntries(), (std::vector<KeyringEntry> { { kService, "x", a, "earlier" } }));
    EXPECT_EQ(credentials.accounts(kService), std::vector<std::string> { "x" });

    // Now A's: B finds nothing under that name.
    use(folderB());
    // Once A has taken the entry, it is no longer visible to any other folder.
    EXPECT_EQ(credentials.get(kService, "x"), std::nullopt);
    use(folderA());
    EXPECT_TRUE(credentials.remove(kService, "x"));
    EXPECT_TRUE(testsupport::keyringEntries().empty());
}

TEST_F(KeyringCredentialStoreTest, AMovedFolderKeepsItsEntriesAndACopyHasNoneOfItsOriginals)
{
    use(folderA());
    ASSERT_TRUE(credentials.set(kService, "x", "a-secret"));
    const fs::path moved = folderA().string() + "-moved";
    fs::rename(folderA(), moved);
    use(moved);
    // Renaming the folder keeps the entries reachable, so what ties entries to a folder moves
    // along with its directory.
    EXPECT_EQ(credentials.get(kService, "x"), "a-secret");
    EXPECT_EQ(credentials.accounts(kService), std::vector<std::string> { "x" });

    const fs::path copy = folderA().string() + "-copy";
    fs::copy(moved, copy, fs::copy_options::recursive);
    use(copy);
    // A recursive copy of the folder sees none of the original's entries.
    EXPECT_TRUE(credentials.accounts(kService).empty());
    EXPECT_EQ(credentials.get(kService, "x"), std::nullopt);
    ASSERT_TRUE(credentials.set(kService, "x", "copy-secret"));
    EXPECT_TRUE(credentials.remove(kService, "x"));

    use(moved);
    // The copy's set and remove under "x" have left the moved folder's "x" untouched.
    EXPECT_EQ(credentials.get(kService, "x"), "a-secret");
}

} // namespace

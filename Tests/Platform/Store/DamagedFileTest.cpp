// A damaged or read-only file tells itself apart from a statement's own
// mistake: the checks find it, every failure it causes says so, and it is
// moved aside, journals and all, without taking another file's name.

#include "Platform/Store/DamagedFile.h"
#include "Platform/Store/Database.h"
#include "Tests/Platform/Store/FileDamage.h"
#include "Tests/Support/PlatformTest.h"

#include <gmock/gmock.h>

#include <fstream>

using namespace store;

namespace {

// One way of damaging the file, plus what the quick check, a read of every row and an insert
// should report afterwards.
struct DamageCase {
    const char* name;
    // Called with the file path once makeFile's connection has closed, and before Database::open
    // reopens the file.
    void (*damage)(const std::filesystem::path&);
    bool quickCheckPasses;
    FileFault readFault;  // of a statement that reads every row
    FileFault writeFault; // of an insert
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// Serves both the parameterized damage test and the plain TEST_F tests below.
class DamagedFileTest : public testsupport::PlatformTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    std::filesystem::path path() const { return dataDir() / "notes.sqlite"; }

    // A file of a few dozen pages, in the write-ahead mode of DATA.SQLITE.
    void makeFile()
    {
        auto opened = Database::open(path());
        ASSERT_TRUE(opened) << opened.error;
        auto& db = *opened.db;
        // In write-ahead mode the rows sit in the -wal file at first; the damage helpers
        // checkpoint them into the main file before they change any bytes.
        ASSERT_TRUE(db.exec("PRAGMA journal_mode=WAL"));
        ASSERT_TRUE(db.exec("CREATE TABLE notes (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, body TEXT)"));
        // The recursive CTE yields 300 rows, each with a body of 200 'b' characters from
        // printf('%.200c'). That is 60,000 bytes of body text, more than 14 pages of 4096 bytes,
        // so page 3 and the bytes after the first page are there to damage.
        ASSERT_TRUE(db.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                            "INSERT INTO notes (title, body) SELECT 'note ' || i, printf('%.200c', 'b') FROM n"));
    }
};

TEST_P(DamagedFileTest, ChecksAndStatementsTellTheFileIsAtFault)
{
    makeFile();
    GetParam().damage(path());

    auto opened = Database::open(path());
    ASSERT_TRUE(opened) << opened.error;
    auto& db = *opened.db;
    EXPECT_EQ(db.quickCheck(), GetParam().quickCheckPasses) << db.lastError();
    // The result is discarded; sum(length(body)) forces every row to be read, and only lastFault()
    // is checked.
    db.query("SELECT count(*), sum(length(body)) FROM notes");
    EXPECT_EQ(db.lastFault(), GetParam().readFault) << db.lastError();

    // The insert runs through prepare, bind and step instead of run() so the statement's own ok()
    // and fault() are checked, not just the database's.
    auto insert = db.prepare("INSERT INTO notes (title) VALUES (?)");
    insert.bind(1, "one more");
    insert.step();
    // Any write fault, Damaged or ReadOnly, means the insert must fail.
    const bool writable = GetParam().writeFault == FileFault::None;
    EXPECT_EQ(insert.ok(), writable) << insert.error();
    EXPECT_EQ(insert.fault(), GetParam().writeFault) << insert.error();
    // Only the read-only case requires canWrite() to report false.
    if (GetParam().writeFault == FileFault::ReadOnly) {
        EXPECT_FALSE(db.canWrite());
    }
}

// The last lambda names each instantiated test after its case, for example
// Damages/DamagedFileTest.PageThreeZeroed.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedFileTest,
    ::testing::Values(
        DamageCase { "Intact", [](const std::filesystem::path&) {}, true, FileFault::None, FileFault::None },
        DamageCase { "EverySeventhByteFlipped", filedamage::flipEverySeventhByteAfterFirstPage, false,
                     FileFault::Damaged, FileFault::Damaged },
        // Page 3 holds the table's row counter: reading the rows never needs it.
        DamageCase { "PageThreeZeroed", filedamage::zeroPageThree, false, FileFault::None, FileFault::Damaged },
        DamageCase { "ReadOnlyFormat", filedamage::markReadOnlyFormat, true, FileFault::None, FileFault::ReadOnly }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamagedFileTest, AnIntactFileTakesWritesAndKeepsWhatItHad)
{
    makeFile();
    auto opened = Database::open(path());
    ASSERT_TRUE(opened);
    ASSERT_TRUE(opened.db->exec("PRAGMA user_version = 7"));
    EXPECT_TRUE(opened.db->canWrite());
    // query() returns rows that map column names to optional text, so the user_version written
    // above reads back as "7".
    EXPECT_EQ(opened.db->query("PRAGMA user_version").at(0).at("user_version"), "7");
    EXPECT_EQ(opened.db->query("SELECT count(*) AS n FROM notes").at(0).at("n"), "300");
}

// A duplicate table, an unknown table and a duplicate key all fail, yet none of them may blame the
// file.
TEST_F(DamagedFileTest, AStatementsOwnMistakeIsNotTheFilesFault)
{
    makeFile();
    auto opened = Database::open(path());
    ASSERT_TRUE(opened);
    auto& db = *opened.db;
    EXPECT_FALSE(db.exec("CREATE TABLE notes (x)"));
    EXPECT_EQ(db.lastFault(), FileFault::None);
    auto missing = db.prepare("SELECT nothing FROM nowhere");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.fault(), FileFault::None);
    // makeFile's 300 autoincremented rows take ids 1 to 300, so id 1 already exists.
    EXPECT_FALSE(db.run("INSERT INTO notes (id) VALUES (?)", 1)); // duplicate key
    EXPECT_EQ(db.lastFault(), FileFault::None);
}

TEST_F(DamagedFileTest, AFileThatIsNotADatabaseSaysSoWhenOpened)
{
    // 4096 'x' bytes followed by text: no SQLite header, so open() itself fails and reports
    // Damaged.
    filedamage::writeGarbage(path());
    const auto opened = Database::open(path());
    EXPECT_FALSE(opened);
    EXPECT_EQ(opened.fault, FileFault::Damaged);
    // A folder in the file's place is no damaged file.
    EXPECT_EQ(Database::open(dataDir()).fault, FileFault::None);
}

// tableColumns gives one map per column, in table order, keyed by "name", "type" and "pk"; an
// unknown table gives no entries.
TEST_F(DamagedFileTest, ColumnsAreReportedAsTheTableHasThem)
{
    makeFile();
    auto opened = Database::open(path());
    ASSERT_TRUE(opened);
    const auto columns = opened.db->tableColumns("notes");
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].at("name"), "id");
    EXPECT_EQ(columns[0].at("pk"), "1");
    EXPECT_EQ(columns[2].at("name"), "body");
    EXPECT_EQ(columns[2].at("type"), "TEXT");
    EXPECT_TRUE(opened.db->tableColumns("nowhere").empty());
}

TEST_F(DamagedFileTest, MovingAsideTakesTheJournalsAndNeverAnotherFilesName)
{
    const auto folder = dataDir() / "aside";
    std::filesystem::create_directories(folder);
    const auto file = folder / "notes.sqlite";
    const auto names = [&] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            found.push_back(entry.path().filename().string());
        std::ranges::sort(found);
        return found;
    };
    // A main file and its -wal and -shm companions, each holding "first", so the test can later
    // tell which copy is which.
    for (const char* suffix : { "", "-wal", "-shm" })
        std::ofstream(file.string() + suffix) << "first";
    // The identity is taken before the move so the file created later at the same path can be
    // shown to be a different file.
    const auto first = fileIdentity(file);
    ASSERT_TRUE(first);
    ASSERT_TRUE(moveAside(file, "20150707-153000"));
    EXPECT_FALSE(fileIdentity(file));
    // A second move with the same stamp must not overwrite the first copy; it gets "-2" appended
    // instead.
    std::ofstream(file) << "second";
    EXPECT_NE(fileIdentity(file), first);
    ASSERT_TRUE(moveAside(file, "20150707-153000"));
    // With no main file left at the path, moveAside returns false.
    EXPECT_FALSE(moveAside(file, "20150707-153000")); // nothing left to move

    // Sorted names: each companion keeps its own suffix ahead of ".corrupt-", and the second main
    // file, which had no companions, moved alone under the "-2" name.
    EXPECT_THAT(names(), testing::ElementsAre("notes.sqlite-shm.corrupt-20150707-153000",
                                              "notes.sqlite-wal.corrupt-20150707-153000",
                                              "notes.sqlite.corrupt-20150707-153000",
                                              "notes.sqlite.corrupt-20150707-153000-2"));
    // The first moved copy still holds "first", so the second move did not write over it.
    std::ifstream firstAside(folder / "notes.sqlite.corrupt-20150707-153000");
    std::string text;
    firstAside >> text;
    EXPECT_EQ(text, "first");
}

} // namespace

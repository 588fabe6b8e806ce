// A file that another connection is writing, or that lies on a full disk, is
// no damaged file: the statement waits out the busy timeout or finds no room,
// fails, and says nothing of the file (FileFault::None). Once the file is
// free or the disk has room, the same connection goes on.

#include "Platform/Foundation/Settings.h"
#include "Platform/Store/Database.h"
#include "Tests/Platform/Store/FullDisk.h"
#include "Tests/Support/PlatformTest.h"

#include <sqlite3.h>

using namespace store;

namespace {

class BusyOrFullFileTest : public testsupport::PlatformTest {
protected:
    std::filesystem::path path() const { return dataDir() / "notes.sqlite"; }

    void SetUp() override
    {
        PlatformTest::SetUp();
        fulldisk::FullDisk::install();
        // Keeps each test's waits short; the default is a few seconds.
        foundation::Settings::set("DATABASE_BUSY_TIMEOUT", "0.1");
    }

    std::unique_ptr<Database> open()
    {
        auto opened = Database::open(path());
        EXPECT_TRUE(opened) << opened.error;
        return std::move(opened.db);
    }

    // A file of a few dozen pages; WAL as DATA.SQLITE, else a rollback journal as voice.sqlite.
    void makeFile(bool writeAheadLog)
    {
        auto db = open();
        ASSERT_TRUE(db);
        if (writeAheadLog) {
            ASSERT_TRUE(db->exec("PRAGMA journal_mode=WAL"));
        }
        ASSERT_TRUE(db->exec("CREATE TABLE notes (id INTEGER PRIMARY KEY AUTOINCREMENT, title TEXT, body TEXT)"));
        ASSERT_TRUE(db->exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                             "INSERT INTO notes (title, body) SELECT 'note ' || i, printf('%.200c', 'b') FROM n"));
    }

    static std::string count(Database& db)
    {
        const auto rows = db.query("SELECT count(*) AS n FROM notes");
        return rows.empty() ? db.lastError() : textOf(rows.front(), "n");
    }

    // A new row, big enough to need a new page.
    static bool insert(Database& db) { return db.run("INSERT INTO notes (title, body) VALUES ('new', printf('%.3000c', 'n'))"); }
};

TEST_F(BusyOrFullFileTest, EachConnectionWaitsTheBusyTimeoutOfTheSetting)
{
    makeFile(true);
    const struct {
        const char* setting;
        const char* milliseconds;
    } cases[] = { { "0.25", "250" }, { "3", "3000" },  { "30", "30000" }, { "", "3000" },
                    { "1e300", "3000" }, { "inf", "3000" }, { "86400", "3000" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        foundation::Settings::set("DATABASE_BUSY_TIMEOUT", c.setting);
        auto db = open();
        ASSERT_TRUE(db);
        const auto rows = db->query("PRAGMA busy_timeout");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows.front().begin()->second.value_or(""), c.milliseconds);
    }
}

TEST_F(BusyOrFullFileTest, AWriteOfAnotherConnectionMakesWritesFailWithoutFaultingTheFile)
{
    for (const bool writeAheadLog : { true, false }) {
        SCOPED_TRACE(writeAheadLog ? "write-ahead log" : "rollback journal");
        std::filesystem::remove(path());
        makeFile(writeAheadLog);
        auto holder = open();
        auto db = open();
        ASSERT_TRUE(holder && db);
        ASSERT_TRUE(holder->exec("BEGIN IMMEDIATE"));
        ASSERT_TRUE(insert(*holder));

        EXPECT_TRUE(db->quickCheck()) << db->lastError();
        EXPECT_EQ(count(*db), "300");
        EXPECT_FALSE(db->canWrite());
        EXPECT_EQ(db->lastFault(), FileFault::None) << db->lastError();
        EXPECT_FALSE(insert(*db));
        EXPECT_EQ(db->lastFault(), FileFault::None) << db->lastError();

        ASSERT_TRUE(holder->exec("COMMIT"));
        EXPECT_TRUE(db->canWrite()) << db->lastError();
        EXPECT_TRUE(insert(*db)) << db->lastError();
        EXPECT_EQ(count(*db), "302");
    }
}

// As on a real full disk: a connection cannot commit, and a WAL file that no
// connection holds open cannot be opened again (its index cannot grow).
TEST_F(BusyOrFullFileTest, AFullDiskMakesStatementsFailWithoutFaultingTheFile)
{
    for (const bool writeAheadLog : { true, false }) {
        SCOPED_TRACE(writeAheadLog ? "write-ahead log" : "rollback journal");
        std::filesystem::remove(path());
        makeFile(writeAheadLog);
        auto db = open();
        ASSERT_TRUE(db);
        {
            fulldisk::FullDisk full;
            EXPECT_FALSE(insert(*db));
            EXPECT_EQ(db->lastFault(), FileFault::None) << db->lastError();
            EXPECT_EQ(count(*db), "300");
            db.reset();
            auto again = Database::open(path());
            if (writeAheadLog) {
                EXPECT_FALSE(again);
                EXPECT_EQ(again.fault, FileFault::None) << again.error;
            } else {
                ASSERT_TRUE(again) << again.error;
                EXPECT_FALSE(insert(*again.db));
                EXPECT_EQ(again.db->lastFault(), FileFault::None) << again.db->lastError();
            }
        }
        db = open();
        ASSERT_TRUE(db);
        EXPECT_TRUE(insert(*db)) << db->lastError();
        EXPECT_EQ(count(*db), "301");
    }
}

} // namespace

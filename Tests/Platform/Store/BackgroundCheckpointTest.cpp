// A connection whose log is copied back into the file on the global queue:
// the rows reach the file without a checkpoint of the writer's own, a writer
// that never pauses still leaves a log of bounded length, and one that
// outruns a copy that does not end waits for it no longer than for a busy file.

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Store/Database.h"
#include "Tests/Platform/Store/BusyWaits.h"
#include "Tests/Platform/Store/HeldCopy.h"
#include "Tests/Support/GlobalQueueGate.h"
#include "Tests/Support/PlatformTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

namespace {

constexpr int kCheckpointPages = 8;
// The log's length at which the writer copies it itself.
constexpr int kWriterCopiesPages = kCheckpointPages * 16;

class BackgroundCheckpointTest : public testsupport::PlatformTest {
protected:
    std::filesystem::path path() const { return dataDir() / "log.sqlite"; }

    std::unique_ptr<store::Database> openLogged()
    {
        auto opened = store::Database::open(path(), { .oneThread = true });
        EXPECT_TRUE(opened) << opened.error;
        EXPECT_TRUE(opened.db->exec("PRAGMA journal_mode=WAL"));
        // As the app's logged files: a commit waits for no disk, only a copy
        // back does (each commit's wait would make the tests slow, not surer).
        EXPECT_TRUE(opened.db->exec("PRAGMA synchronous=NORMAL"));
        EXPECT_TRUE(opened.db->exec("create table rows (id INTEGER PRIMARY KEY, text TEXT)"));
        opened.db->checkpointInBackground(kCheckpointPages);
        return std::move(opened.db);
    }

    static void insertRows(store::Database& db, int count)
    {
        // A page of text each, so every commit adds a page to the log.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(db.run("insert into rows (text) values (?)", std::string(4000, 'a' + i % 26)))
                << db.lastError();
    }

    // Rows the file holds without its log: a copy of the file alone.
    int rowsInFileAlone()
    {
        const auto copy = dataDir() / "copy.sqlite";
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        std::filesystem::copy_file(path(), copy, ec);
        auto opened = store::Database::open(copy);
        if (!opened)
            return -1;
        const auto rows = opened.db->query("select count(*) as n from rows");
        return rows.empty() ? 0 : std::stoi(store::textOf(rows[0], "n"));
    }

    // Until the work handed to the global queue so far has run.
    void waitForStoreGlobalQueue()
    {
        auto reached = std::make_shared<std::atomic<bool>>(false);
        loop().dispatchGlobal([reached] { *reached = true; });
        ASSERT_TRUE(testsupport::runUntil([&] { return reached->load(); }));
    }

    std::uintmax_t logPages() const
    {
        auto log = path();
        log += "-wal";
        return std::filesystem::file_size(log) / 4096;
    }
};

TEST_F(BackgroundCheckpointTest, RowsReachTheFileOnceTheLogIsLongEnough)
{
    auto db = openLogged();
    // The copy waits until the writer has ended: one that overlaps a commit
    // leaves the pages every commit writes again (the file's header, the
    // table's root) in the log, as the commit still reads an older state.
    testsupport::GlobalQueueGate copying;
    int rows = 0;
    while (logPages() < kCheckpointPages) {
        insertRows(*db, 1);
        ++rows;
    }
    EXPECT_GE(rows, 2);
    // Three times the length in all, far below the length at which the
    // writer copies the log itself.
    insertRows(*db, kCheckpointPages * 3 - rows);
    rows = kCheckpointPages * 3;
    EXPECT_EQ(rowsInFileAlone(), 0) << "the writer copied nothing itself";

    copying.open();
    waitForStoreGlobalQueue();
    EXPECT_EQ(rowsInFileAlone(), rows);
}

TEST_F(BackgroundCheckpointTest, AWriterThatNeverPausesKeepsTheLogBounded)
{
    auto db = openLogged();
    constexpr int kRows = 3000;
    insertRows(*db, kRows);

    // Unbounded, the log would hold every one of the 3,000 pages; the
    // committing connection copies it back itself at 16 times the length.
    EXPECT_LT(logPages(), 1000u);
    const auto rows = db->query("select count(*) as n from rows");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(store::textOf(rows[0], "n"), std::to_string(kRows));
    EXPECT_EQ(store::textOf(db->query("PRAGMA integrity_check").at(0), "integrity_check"), "ok");
}

// The copy runs on, as on a slow disk. The writer that outruns it (the main
// thread, for DATA.SQLITE) waits for it as long as for a busy file, then its
// commit stands and the copy falls to its next commit.
TEST_F(BackgroundCheckpointTest, AWriterWaitsForACopyThatDoesNotEndAsLongAsForABusyFile)
{
    // The writer's waits are counted, not slept.
    busywaits::BusyWaits waits;
    heldcopy::HeldCopy::install();
    foundation::Settings::set("DATABASE_BUSY_TIMEOUT", "5");
    auto db = openLogged();
    heldcopy::HeldCopy held(path());
    int rows = 0;
    while (logPages() < kCheckpointPages) {
        insertRows(*db, 1);
        ++rows;
    }
    ASSERT_TRUE(held.waitForACopy()) << "the global queue's copy began";

    double waited = 0;
    while (waited == 0 && logPages() < 2 * kWriterCopiesPages) {
        insertRows(*db, 1);
        ++rows;
        waited = waits.waited();
    }
    EXPECT_EQ(waited, 5) << "the busy timeout of the setting";
    EXPECT_GE(logPages(), kWriterCopiesPages) << "no wait before the writer would copy the log";
    EXPECT_TRUE(held.stillHolds()) << "the write returned while the copy ran";
    EXPECT_EQ(rowsInFileAlone(), 0) << "the copy held copied nothing";

    // A connection that no longer waits for a busy file does not wait for the copy.
    db->waitWhenBusy(false);
    insertRows(*db, 1);
    ++rows;
    EXPECT_EQ(waits.waited(), 0);
    db->waitWhenBusy(true);

    // Once the copy has ended, the writer's next commit copies the whole log.
    held.release();
    waitForStoreGlobalQueue();
    insertRows(*db, 1);
    ++rows;
    EXPECT_EQ(waits.waited(), 0);
    EXPECT_EQ(rowsInFileAlone(), rows);
    const auto counted = db->query("select count(*) as n from rows");
    ASSERT_EQ(counted.size(), 1u);
    EXPECT_EQ(store::textOf(counted[0], "n"), std::to_string(rows));
}

} // namespace

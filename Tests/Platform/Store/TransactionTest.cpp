/*
 * Tests Transaction as a scope guard over one Database connection. A transaction destroyed without
 * a commit rolls back, and a commit ends it and persists across a reopen. A second begin on the
 * same connection while one is active is refused. A failed commit rolls back and leaves the
 * connection able to begin again.
 */
#include "Platform/Store/Database.h"
#include "Platform/Store/Transaction.h"
#include "Tests/Support/PlatformTest.h"

using namespace store;

class TransactionTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        db = reopen();
        ASSERT_TRUE(db);
        ASSERT_TRUE(db->exec("CREATE TABLE course (name TEXT NOT NULL, week INTEGER)"));
    }

    // Resetting db before opening means only one connection to the file is open at a time; the
    // file lives in dataDir, so it survives a reopen.
    std::unique_ptr<Database> reopen()
    {
        db.reset();
        auto result = Database::open(dataDir() / "voice.sqlite");
        EXPECT_TRUE(result) << result.error;
        return std::move(result.db);
    }

    size_t courseCount() { return db->query("SELECT * FROM course").size(); }

    std::unique_ptr<Database> db;
};

TEST_F(TransactionTest, AnUncommittedTransactionLeavesNothing)
{
    {
        Transaction transaction(*db);
        ASSERT_TRUE(transaction.active());
        ASSERT_TRUE(db->run("DELETE FROM course"));
        ASSERT_TRUE(db->run("INSERT INTO course VALUES (?, ?)", "数学", 3));
        EXPECT_EQ(courseCount(), 1u);
    }
    // The destructor of an uncommitted transaction rolled back both the insert and the delete.
    EXPECT_EQ(courseCount(), 0u);
    db = reopen();
    // Reopening shows that nothing reached the file.
    EXPECT_EQ(courseCount(), 0u);
}

TEST_F(TransactionTest, ACommittedTransactionPersistsAcrossReopen)
{
    {
        Transaction transaction(*db);
        ASSERT_TRUE(db->run("INSERT INTO course VALUES (?, ?)", "数学", 3));
        ASSERT_TRUE(db->run("INSERT INTO course VALUES (?, ?)", "English", 4));
        EXPECT_TRUE(transaction.commit());
        EXPECT_FALSE(transaction.active());
        EXPECT_FALSE(transaction.commit()); // only once
    }
    db = reopen();
    EXPECT_EQ(courseCount(), 2u);
}

TEST_F(TransactionTest, AFailedStepRolledBackKeepsItsReason)
{
    ASSERT_TRUE(db->run("INSERT INTO course VALUES (?, ?)", "old", 1));
    {
        Transaction transaction(*db);
        ASSERT_TRUE(db->run("DELETE FROM course WHERE name = ?", "old"));
        // nullptr binds SQL NULL, which the NOT NULL column rejects.
        ASSERT_FALSE(db->run("INSERT INTO course VALUES (?, ?)", nullptr, 2)); // NOT NULL
        const std::string reason = db->lastError();
        transaction.rollback();
        // Rolling back does not overwrite the failed step's error message.
        EXPECT_EQ(db->lastError(), reason);
    }
    EXPECT_EQ(db->query("SELECT name FROM course").at(0).at("name"), "old");
}

TEST_F(TransactionTest, ANestedBeginIsRefused)
{
    Transaction outer(*db);
    // The inner transaction is refused because outer is still active on the same connection; the
    // outer one can still commit.
    Transaction inner(*db);
    EXPECT_TRUE(outer.active());
    EXPECT_FALSE(inner.active());
    EXPECT_NE(inner.error(), "");
    EXPECT_FALSE(inner.commit());
    EXPECT_TRUE(outer.commit());
}

TEST_F(TransactionTest, AFailedCommitRollsBackAndLeavesTheConnectionUsable)
{
    // A deferred foreign key is only checked at COMMIT, which then fails.
    ASSERT_TRUE(db->exec("PRAGMA foreign_keys = ON;"
                         "CREATE TABLE parent (id INTEGER PRIMARY KEY);"
                         "CREATE TABLE child (parent INTEGER REFERENCES parent(id) DEFERRABLE INITIALLY DEFERRED)"));
    {
        Transaction transaction(*db);
        ASSERT_TRUE(db->run("INSERT INTO child VALUES (?)", 7));
        // No parent row 7 exists, so the deferred check fails at COMMIT.
        EXPECT_FALSE(transaction.commit());
        EXPECT_NE(transaction.error(), "");
        EXPECT_FALSE(transaction.active());
    }
    EXPECT_TRUE(db->query("SELECT * FROM child").empty());
    // After the failed commit, a new transaction can begin on the same connection.
    Transaction next(*db);
    EXPECT_TRUE(next.active());
}

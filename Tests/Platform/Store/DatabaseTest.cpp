/*
 * Exercises the Database wrapper around SQLite. SetUp opens test.sqlite and creates an empty notes
 * table for each test. Values go in through bound parameters and come out either as rows mapping
 * column names to optional text or through the typed readers of a stepped Statement. Failures show
 * up as false returns, empty results, ok() being false and lastError() text, never as exceptions.
 * Other tests cover a statement that outlives its Database object and open() results for empty,
 * non-database and unreachable paths.
 */
#include "Platform/Store/Database.h"
#include "Tests/Support/PlatformTest.h"

#include <fstream>

using namespace store;

class DatabaseTest : public testsupport::PlatformTest {
protected:
    std::filesystem::path dbPath() const { return dataDir() / "test.sqlite"; }

    // A failed open records a non-fatal failure along with its error text and returns null, so
    // each caller asserts on the pointer itself.
    std::unique_ptr<Database> openOrFail(const std::filesystem::path& path)
    {
        auto result = Database::open(path);
        EXPECT_TRUE(result) << result.error;
        return std::move(result.db);
    }

    void SetUp() override
    {
        PlatformTest::SetUp();
        db = openOrFail(dbPath());
        ASSERT_TRUE(db);
        // An ASSERT in SetUp stops the test before its body runs, so every body can use db and the
        // notes table.
        ASSERT_TRUE(db->exec("CREATE TABLE notes (id INTEGER PRIMARY KEY, title TEXT, body TEXT, score REAL)"))
            << db->lastError();
    }

    // Owned by the fixture; one test resets it early on purpose.
    std::unique_ptr<Database> db;
};

TEST_F(DatabaseTest, AwkwardTextsSurviveARoundTripAsBoundValues)
{
    // Quotes, text that looks like injected SQL, semicolons, non-ASCII and an empty string must
    // all be stored as they are. The last entry is built with an explicit length of 10 so its NUL
    // byte stays in; built from a C string, the text would stop at that byte.
    const std::string texts[] = {
        "it's",
        "say \"hi\"",
        "x'); DROP TABLE notes; --",
        "a;b;c",
        "校园生活，欢迎你！",
        "",
        std::string("nul\0inside", 10),
    };
    for (const auto& text : texts)
        ASSERT_TRUE(db->run("INSERT INTO notes (title) VALUES (?)", text)) << db->lastError();

    const auto rows = db->query("SELECT title FROM notes ORDER BY id");
    // One row per text: no text was split into extra statements, and none was dropped.
    ASSERT_EQ(rows.size(), std::size(texts));
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].at("title"), texts[i]);

    // The same texts also match as bound WHERE values.
    for (const auto& text : texts) {
        // Each text, the empty one and the one with the NUL byte included, must match exactly one
        // row when bound in a WHERE clause.
        const auto found = db->query("SELECT id FROM notes WHERE title = ?", text);
        EXPECT_EQ(found.size(), 1u) << text;
    }
}

TEST_F(DatabaseTest, NamedAndNumberedParametersBind)
{
    // Mixes the :name, ?N and @name parameter styles. Named binds take the name together with its
    // prefix character, and bind() returns the statement so the calls can be chained.
    auto insert = db->prepare("INSERT INTO notes (title, body, score) VALUES (:title, ?2, @score)");
    insert.bind(":title", "名字").bind(2, std::string("body")).bind("@score", 2.5);
    // An INSERT yields no row, so step() returns false; ok() is what tells completion apart from
    // an error.
    EXPECT_FALSE(insert.step());
    ASSERT_TRUE(insert.ok()) << insert.error();

    auto select = db->prepare("SELECT id, title, body, score FROM notes");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.text("title"), "名字");
    EXPECT_EQ(select.text("body"), "body");
    EXPECT_DOUBLE_EQ(select.real("score"), 2.5);
    // id is an INTEGER PRIMARY KEY and so is the rowid, so it must equal lastInsertRowId().
    EXPECT_EQ(select.int64("id"), db->lastInsertRowId());
    EXPECT_FALSE(select.step());
    EXPECT_TRUE(select.done());
}

TEST_F(DatabaseTest, NullReadsAsEmptyAndIsDetectable)
{
    // Both nullptr and an empty optional bind SQL NULL.
    ASSERT_TRUE(db->run("INSERT INTO notes (title, body) VALUES (?, ?)", nullptr, std::optional<std::string>()));
    ASSERT_TRUE(db->run("INSERT INTO notes (title, body) VALUES (?, ?)", "", std::optional<std::string>("x")));

    auto select = db->prepare("SELECT title, body, score FROM notes ORDER BY id");
    ASSERT_TRUE(select.step());
    // text() turns NULL into "", so isNull() is the only way to tell NULL from empty text.
    EXPECT_EQ(select.text("title"), "");
    EXPECT_TRUE(select.isNull("title"));
    EXPECT_TRUE(select.isNull("body"));
    // score was never set, so it is NULL and int64() reads it as 0.
    EXPECT_EQ(select.int64("score"), 0);
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.text("title"), "");
    EXPECT_FALSE(select.isNull("title")); // empty text is not NULL
    EXPECT_EQ(select.optionalText("body"), "x");

    const auto rows = db->query("SELECT title, body FROM notes ORDER BY id");
    ASSERT_EQ(rows.size(), 2u);
    // query() keeps NULL as nullopt; textOf flattens that to "", and a column that is not there
    // reads as "" too.
    EXPECT_EQ(rows[0].at("title"), std::nullopt);
    EXPECT_EQ(textOf(rows[0], "title"), "");
    EXPECT_EQ(rows[1].at("title"), "");
    EXPECT_EQ(textOf(rows[1], "missing"), "");
}

TEST_F(DatabaseTest, NumbersKeepTheirValueAndReadAsText)
{
    // 2^53 + 1; a double holding it would round to 9007199254740992, so the value must go through
    // as a 64-bit integer all the way.
    const std::int64_t big = 9007199254740993; // beyond a double's exact range
    ASSERT_TRUE(db->run("INSERT INTO notes (id, title, score) VALUES (?, ?, ?)", big, 42, -0.5));
    auto select = db->prepare("SELECT id, title, score FROM notes");
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.int64("id"), big);
    EXPECT_EQ(select.text("title"), "42"); // TEXT affinity stores the integer as text
    // text() on an integer column gives its decimal digits.
    EXPECT_EQ(select.text("id"), "9007199254740993");
    EXPECT_DOUBLE_EQ(select.real("score"), -0.5);
    EXPECT_EQ(db->lastInsertRowId(), big);
}

TEST_F(DatabaseTest, ChangesCountsTheRowsOfTheLastStatement)
{
    for (const char* title : { "a", "b", "c" })
        ASSERT_TRUE(db->run("INSERT INTO notes (title) VALUES (?)", title));
    // Only the rows titled a and c differ from b, so two rows change.
    ASSERT_TRUE(db->run("UPDATE notes SET body = ? WHERE title <> ?", "changed", "b"));
    EXPECT_EQ(db->changes(), 2);
}

TEST_F(DatabaseTest, ResetRerunsAStatementWithNewValues)
{
    auto insert = db->prepare("INSERT INTO notes (title) VALUES (?)");
    for (const char* title : { "one", "two", "three" }) {
        // reset() runs before every bind, the first pass included, so one prepared statement is
        // reused for all three inserts.
        insert.reset();
        insert.bind(1, title);
        insert.step();
        ASSERT_TRUE(insert.ok()) << insert.error();
    }
    EXPECT_EQ(db->query("SELECT * FROM notes").size(), 3u);
}

TEST_F(DatabaseTest, FailuresAreValuesNotExceptions)
{
    EXPECT_FALSE(db->exec("CREATE TABLE notes (x)"));
    EXPECT_NE(db->lastError(), "");

    // On failure, query() returns an empty vector, the same as a query with no rows; only
    // lastError() tells the two apart.
    EXPECT_TRUE(db->query("SELECT nothing FROM nowhere").empty());
    EXPECT_NE(db->lastError(), "");

    // A statement that failed to prepare tolerates step, text and bind, which return false or ""
    // or do nothing.
    auto broken = db->prepare("SELEKT 1");
    EXPECT_FALSE(broken.ok());
    EXPECT_FALSE(broken.step());
    EXPECT_EQ(broken.text("x"), "");
    broken.bind(1, "ignored");

    auto insert = db->prepare("INSERT INTO notes (id, title) VALUES (?, ?)");
    // Binding an unknown name marks the statement as not ok, and the step that follows writes
    // nothing.
    insert.bind(":nope", "x");
    EXPECT_FALSE(insert.ok());
    EXPECT_FALSE(insert.step()); // nothing half-bound gets written
    insert.reset();
    // The statement has two parameters, so binding index 3 fails as well.
    insert.bind(3, "out of range");
    EXPECT_FALSE(insert.ok());

    ASSERT_TRUE(db->run("INSERT INTO notes (id) VALUES (?)", 1));
    // A successful statement leaves lastError() empty.
    EXPECT_TRUE(db->lastError().empty());
    EXPECT_FALSE(db->run("INSERT INTO notes (id) VALUES (?)", 1)); // duplicate key
    EXPECT_NE(db->lastError(), "");

    // A default-constructed Statement holds nothing; step() just returns false.
    Statement unprepared;
    EXPECT_FALSE(unprepared.valid());
    EXPECT_FALSE(unprepared.step());
    // Only the one successful insert added a row; none of the failed statements above wrote
    // anything.
    EXPECT_EQ(db->query("SELECT count(*) AS n FROM notes").at(0).at("n"), "1");
}

TEST_F(DatabaseTest, AStatementMayOutliveItsDatabaseObject)
{
    ASSERT_TRUE(db->run("INSERT INTO notes (title) VALUES (?)", "kept"));
    auto select = db->prepare("SELECT title FROM notes");
    // Destroying the Database object must leave the prepared statement able to step and read.
    db.reset();
    ASSERT_TRUE(select.step());
    EXPECT_EQ(select.text("title"), "kept");
}

TEST_F(DatabaseTest, OpeningAnEmptyFileGivesAnEmptyDatabase)
{
    const auto path = dataDir() / "EMPTY.SQLITE";
    // A zero-byte file opens as a new, empty database that accepts a CREATE TABLE.
    std::ofstream(path).close();
    auto empty = openOrFail(path);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->exec("CREATE TABLE t (a)"));
}

TEST_F(DatabaseTest, OpenFailuresAreErrorValues)
{
    const auto textFile = dataDir() / "notes.txt";
    // Non-database files of 2048 bytes and of 5 bytes are both tried, alongside a path under
    // folders that do not exist and a directory.
    std::ofstream(textFile) << std::string(2048, 'x');
    const auto shortFile = dataDir() / "short.txt";
    std::ofstream(shortFile) << "hello";

    const std::filesystem::path cases[] = {
        dataDir() / "missing" / "dir" / "DATA.SQLITE",
        textFile,
        shortFile,
        dataDir(), // a directory
    };
    for (const auto& path : cases) {
        const auto result = Database::open(path);
        EXPECT_FALSE(result) << path;
        EXPECT_FALSE(result.db) << path;
        EXPECT_NE(result.error, "") << path;
    }
    // A failed open must not create the missing folders of its path.
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "missing"));
}

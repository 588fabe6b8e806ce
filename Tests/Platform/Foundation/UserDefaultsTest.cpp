/*
 * Checks the preferences store through its shared standard instance and through second instances
 * opened directly on its plist file, which play the part of the app after a restart. The fixture
 * resets the standard instance before each test, and most checks set values through it and then
 * compare what memory, a fresh reader and the raw file hold. The tests cover how typed reads
 * coerce stored values, that each set is written through at once, the size, depth and text rules
 * that a value and the file must meet, and Batch groups. A batch holds back writes until it
 * commits or ends, and rolls back when an exception leaves it or the file cannot take the change.
 * A FileRewrites observer records each replacement of the file, so a test can count the writes a
 * batch made and see what each one left.
 */
#include "Platform/Foundation/UserDefaults.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"

#include "Tests/Support/PlatformTest.h"

#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>

using namespace foundation;
namespace fs = std::filesystem;

class UserDefaultsTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        // Reset after the base setup, so the standard instance rereads its file instead of keeping
        // values from an earlier test; later tests reset again on purpose to make it reread a file
        // they changed.
        UserDefaults::resetStandard();
    }
    UserDefaults& defaults() { return UserDefaults::standard(); }
    // The file the standard instance writes; the tests open it directly with their own
    // UserDefaults, read its raw XML or break it.
    fs::path file() const { return dataDir() / "Library" / "Preferences" / (Paths::appName() + ".plist"); }
};

// One stored value and what each typed reader must make of it; string holds the expected text, or
// nullopt where stringForKeyIfPresent finds none.
struct CoercionCase {
    const char* what;
    Json stored; // null: the key is missing
    std::optional<std::string> string;
    long long integer;
    bool boolean;
    double real;
};

TEST_F(UserDefaultsTest, TypedReadsCoerceLikeFoundation)
{
    const std::vector<CoercionCase> cases = {
        { "missing", Json(), std::nullopt, 0, false, 0 },
        { "empty text", "", "", 0, false, 0 },
        { "date text", "20150707", "20150707", 20150707, true, 20150707 },
        { "decimal text", "3.75", "3.75", 3, true, 3.75 },
        { "signed text", " -12abc", " -12abc", -12, true, -12 },
        { "junk", "abc", "abc", 0, false, 0 },
        { "YES", "YES", "YES", 0, true, 0 },
        { "yes", "yes", "yes", 0, true, 0 },
        { "true", "true", "true", 0, true, 0 },
        { "NO", "NO", "NO", 0, false, 0 },
        { "zero text", "0", "0", 0, false, 0 },
        { "leading zeros", "007", "007", 7, true, 7 },
        { "integer", 42, "42", 42, true, 42 },
        { "zero", 0, "0", 0, false, 0 },
        { "negative", -5, "-5", -5, true, -5 },
        { "real", 2.5, "2.5", 2, true, 2.5 },
        { "small real", 0.25, "0.25", 0, true, 0.25 },
        { "true", true, "1", 1, true, 1 },
        { "false", false, "0", 0, false, 0 },
        { "list", Json::array({ 1, 2 }), std::nullopt, 0, false, 0 },
        { "object", Json { { "a", 1 } }, std::nullopt, 0, false, 0 },
    };
    // Every row reuses the one key, so each row's setObject replaces the row before; the null row
    // removes the key instead, as MissingDiffersFromEmptyText checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        defaults().setObject(c.stored, "key");
        // Lists and objects give nullopt here just like a missing key, so only text and scalars
        // have a string reading.
        EXPECT_EQ(defaults().stringForKeyIfPresent("key"), c.string);
        EXPECT_EQ(defaults().stringForKey("key"), c.string.value_or(""));
        // Text is read from its start: " -12abc" skips the blank, takes the sign and stops at 'a',
        // giving -12, while "3.75" truncates to 3 and "abc" gives 0.
        EXPECT_EQ(defaults().integerForKey("key"), c.integer);
        // A bool reading is not the integer reading: "YES", "yes" and "true" read as true but as
        // integer 0, while "NO" and "0" read as false.
        EXPECT_EQ(defaults().boolForKey("key"), c.boolean);
        EXPECT_DOUBLE_EQ(defaults().doubleForKey("key"), c.real);
    }
}

TEST_F(UserDefaultsTest, MissingDiffersFromEmptyText)
{
    defaults().setObject("", "name");
    // Empty text is stored as a real string value and is not treated as absent.
    EXPECT_TRUE(defaults().objectForKey("name").is_string());
    EXPECT_EQ(defaults().stringForKeyIfPresent("name"), "");

    EXPECT_TRUE(defaults().objectForKey("id").is_null());
    EXPECT_EQ(defaults().stringForKeyIfPresent("id"), std::nullopt);

    // A plist cannot hold null: setting null removes the key.
    defaults().setObject(nullptr, "name");
    EXPECT_TRUE(defaults().objectForKey("name").is_null());
    // The key is gone from the stored dictionary, not kept with a null value.
    EXPECT_FALSE(defaults().dictionaryRepresentation().contains("name"));
}

TEST_F(UserDefaultsTest, ValuesSurviveARestart)
{
    defaults().setObject("20150707", "vierson");
    defaults().setInteger(12, "count");
    defaults().setBool(true, "everLaunched");
    defaults().setDouble(0.5, "ratio");
    // The nested null member is dropped on the way to the file, so the profile reads back with
    // only id and tags.
    defaults().setObject(Json { { "id", "7" }, { "tags", { "a", "b" } }, { "gone", nullptr } }, "profile");
    defaults().setObject("temporary", "firstLaunch");
    defaults().removeObjectForKey("firstLaunch");
    ASSERT_TRUE(defaults().synchronize());

    // A separate instance opened on the file reads only what was written, so it shows what a
    // restarted app would see.
    UserDefaults restarted(file());
    // The value was stored as text and is read back through the integer coercion.
    EXPECT_EQ(restarted.integerForKey("vierson"), 20150707);
    EXPECT_EQ(restarted.objectForKey("count"), Json(12));
    EXPECT_TRUE(restarted.objectForKey("everLaunched").is_boolean());
    // setDouble keeps a real even when the value is a simple fraction, and setBool keeps a boolean
    // rather than a number.
    EXPECT_TRUE(restarted.objectForKey("ratio").is_number_float());
    EXPECT_EQ(restarted.objectForKey("profile"), (Json { { "id", "7" }, { "tags", { "a", "b" } } }));
    EXPECT_TRUE(restarted.objectForKey("firstLaunch").is_null());
    // The reloaded dictionary must match memory in every key and type, not only in the keys
    // checked above.
    EXPECT_EQ(restarted.dictionaryRepresentation(), defaults().dictionaryRepresentation());

    // The file is an XML plist with the usual number elements.
    std::ifstream in(file());
    const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(xml.find("<integer>12</integer>"), std::string::npos);
    EXPECT_NE(xml.find("<real>0.5</real>"), std::string::npos);
    EXPECT_NE(xml.find("<true/>"), std::string::npos);
}

TEST_F(UserDefaultsTest, EverySetIsWrittenThroughAtOnce)
{
    defaults().setObject("13800000000", "mobile");
    // No synchronize call comes before this read, so the set itself must have written the file.
    EXPECT_EQ(UserDefaults(file()).stringForKey("mobile"), "13800000000");
}

TEST_F(UserDefaultsTest, ACorruptFileStartsEmptyAndIsReplacedOnTheNextWrite)
{
    {
        std::ofstream out(file(), std::ios::binary | std::ios::trunc);
        // The document stops inside a key, so the file cannot be parsed.
        out << "<?xml version=\"1.0\"?><plist><dict><key>broken";
    }
    UserDefaults::resetStandard();
    // A file that cannot be parsed loads as an empty dictionary rather than failing.
    EXPECT_TRUE(defaults().dictionaryRepresentation().empty());
    defaults().setObject("x", "a");
    // The next set replaces the broken file with one a fresh reader can parse.
    EXPECT_EQ(UserDefaults(file()).stringForKey("a"), "x");
}

TEST_F(UserDefaultsTest, TheStandardInstanceFollowsTheDataDirectory)
{
    defaults().setObject("first", "where");
    testsupport::TempDir other;
    // Only the data directory changes; no reset is called, so the standard instance must switch
    // files by itself.
    Paths::setDataDir(other.path());
    EXPECT_TRUE(defaults().objectForKey("where").is_null());
    defaults().setObject("second", "where");

    // Switching back rereads the first file, and the value written in the other directory stays
    // there.
    Paths::setDataDir(dataDir());
    EXPECT_EQ(defaults().stringForKey("where"), "first");
}

namespace {

// depth levels of {"a": ...} around a text.
Json nestedObjects(int depth)
{
    // The loop wraps depth - 1 times, so depth counts the leaf: nestedObjects(1) is "leaf" and
    // nestedObjects(3) is {"a":{"a":"leaf"}}; moving each level in avoids a deep copy.
    Json value = "leaf";
    for (int i = 1; i < depth; ++i) {
        Json around = Json::object();
        around["a"] = std::move(value);
        value = std::move(around);
    }
    return value;
}

} // namespace

TEST_F(UserDefaultsTest, AValuePastTheLimitsIsNotStoredAndEverythingElseStays)
{
    // Made one at a time: a copy of a deep value recurses once per level.
    struct Case {
        const char* what;
        std::function<Json()> make;
    };
    // Each case is built only when its turn comes, so at most one huge value exists at a time.
    const std::vector<Case> cases = {
        { "300 levels", [] { return nestedObjects(300); } },
        { "one level past a reader's limit", [] { return nestedObjects(PropertyList::kMaxDepth + 1); } },
        { "10,000 levels", [] { return nestedObjects(10'000); } },
        { "a 1 MB text", [] { return Json(std::string(1024 * 1024, 'x')); } },
        { "a list of many texts", [] { return Json(std::vector<std::string>(4000, std::string(100, 'y'))); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same two keys are set again before each case, so every case starts from the same
        // stored values.
        defaults().setObject("7", "id");
        defaults().setObject(Json { { "aps", { { "alert", "earlier" } } } }, "PushUserInfo");
        // The result of this set is not checked; what counts is that the earlier value is kept.
        defaults().setObject(c.make(), "PushUserInfo");
        defaults().synchronize();

        // The key keeps what it had, in memory and after a restart.
        EXPECT_EQ(defaults().objectForKey("PushUserInfo"), (Json { { "aps", { { "alert", "earlier" } } } }));
        UserDefaults restarted(file());
        EXPECT_EQ(restarted.stringForKey("id"), "7");
        EXPECT_EQ(restarted.dictionaryRepresentation(), defaults().dictionaryRepresentation());
        // A file under 64 KiB shows that none of the oversized value reached the disk, not even in
        // part.
        EXPECT_LT(fs::file_size(file()), 64u * 1024);
    }
}

TEST_F(UserDefaultsTest, AValueAtTheLimitsIsStoredAndReadBack)
{
    const Json deepest = nestedObjects(PropertyList::kMaxDepth);
    defaults().setObject(deepest, "deep");
    // kMaxValueBytes - 2 characters are accepted; ABatchKeepsTheRulesOfEachValue shows
    // kMaxValueBytes + 1 refused.
    defaults().setObject(std::string(UserDefaults::kMaxValueBytes - 2, 'z'), "large");
    // No synchronize is needed, since each set writes through.
    UserDefaults restarted(file());
    EXPECT_EQ(restarted.objectForKey("deep"), deepest);
    EXPECT_EQ(restarted.stringForKey("large").size(), UserDefaults::kMaxValueBytes - 2);
}

TEST_F(UserDefaultsTest, TheFileStopsGrowingAtItsLimit)
{
    const std::string large(UserDefaults::kMaxValueBytes - 2, 'q');
    // The number of values of this size the file limit can hold; with a file limit ten times the
    // value limit, fits is 10 and key0 to key11 are tried.
    const size_t fits = UserDefaults::kMaxFileBytes / UserDefaults::kMaxValueBytes;
    for (size_t i = 0; i < fits + 2; ++i)
        defaults().setObject(large, "key" + std::to_string(i));
    // Only the last key is checked as refused; a key or two before it may be refused as well once
    // the plist's own overhead is counted.
    EXPECT_TRUE(defaults().objectForKey("key" + std::to_string(fits + 1)).is_null());
    EXPECT_LE(fs::file_size(file()), UserDefaults::kMaxFileBytes);
    UserDefaults restarted(file());
    EXPECT_EQ(restarted.dictionaryRepresentation(), defaults().dictionaryRepresentation());
    // Values stored before the limit was reached stay intact in the file.
    EXPECT_EQ(restarted.stringForKey("key0"), large);
}

TEST_F(UserDefaultsTest, EveryTextReadsBackTheSameAfterARestartOrIsNotStored)
{
    struct Case {
        const char* what;
        std::string text;
        bool stored;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        { "a NUL inside", "47\0 11"s, false },
        { "a NUL at the end", "47\0"s, false },
        { "broken UTF-8", "47\xff"s, false },
        { "a lone surrogate", "\xed\xa0\x80"s, false },
        { "control characters", "a\x01\x1f\x7f"s + "b", true },
        { "tab, newline and carriage return", "a\tb\nc\r\nd", true },
        { "markup", "<key>&amp;</key>]]>", true },
        { "Chinese", "维尔莫拉示范大学", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The id key is set back to "kept" before each case, so a refused text shows as the
        // earlier value.
        defaults().setObject("kept", "id");
        defaults().setObject(c.text, "id");
        // The same text inside a list inside a dictionary must be refused or stored just like the
        // plain text.
        defaults().setObject(Json { { "list", { c.text } } }, "nested");
        EXPECT_EQ(defaults().stringForKey("id"), c.stored ? c.text : "kept");
        EXPECT_EQ(defaults().objectForKey("nested").is_null(), !c.stored);
        ASSERT_TRUE(defaults().synchronize());

        UserDefaults restarted(file());
        EXPECT_EQ(restarted.stringForKey("id"), c.stored ? c.text : "kept");
        EXPECT_EQ(restarted.dictionaryRepresentation(), defaults().dictionaryRepresentation());
        // Removing the nested key keeps a stored case from leaving a value that the next, refused
        // case would find.
        defaults().removeObjectForKey("nested");
    }
}

TEST_F(UserDefaultsTest, TheWriterRefusesATextItWouldShortenInsteadOfCuttingIt)
{
    using namespace std::string_literals;
    // A NUL in a string value, in a nested value and in a dictionary key is each refused.
    for (const PlistValue& value : { PlistValue("47\0 11"s), PlistValue(PlistValue::Dict { { "id"s, "47\0 11"s } }),
                                     PlistValue(PlistValue::Dict { { "i\0d"s, "47"s } }) }) {
        // Both formats return an empty string instead of output that shortens the text at the NUL.
        EXPECT_EQ(PropertyList::serialize(value, PlistFormat::Xml), "");
        EXPECT_EQ(PropertyList::serialize(value, PlistFormat::Binary), "");
        EXPECT_FALSE(PropertyList::write(dataDir() / "refused.plist", value));
        // A refused write creates no file at all, not even an empty or partial one.
        EXPECT_FALSE(fs::exists(dataDir() / "refused.plist"));
    }
}

namespace {

// The preferences file as a kill after each of its rewrites would leave it.
class FileRewrites {
public:
    // Records every replacement of the one file given; other files passing through the same
    // observer are ignored.
    explicit FileRewrites(fs::path file)
        : m_file(std::move(file))
    {
        // The callback reads the file right after it is replaced and keeps its parsed contents,
        // one entry per rewrite.
        observeReplacedFiles([this](const fs::path& path) {
            if (path == m_file)
                m_states.push_back(plistToJson(*PropertyList::read(path)));
        });
    }
    // Setting an empty callback clears the observer, so it is never called after this object,
    // whose this it captured, is gone.
    ~FileRewrites() { observeReplacedFiles({}); }
    // Not copyable, since the callback points at this object and a copy would not receive the
    // rewrites.
    FileRewrites(const FileRewrites&) = delete;
    FileRewrites& operator=(const FileRewrites&) = delete;

    const std::vector<Json>& states() const { return m_states; }

private:
    fs::path m_file;
    std::vector<Json> m_states;
};

Json record(const std::string& prefix)
{
    Json values = Json::object();
    // Builds 27 keys, key0 to key26, each with the prefix followed by the key's number, such as
    // "old3".
    for (int i = 0; i < 27; ++i)
        values["key" + std::to_string(i)] = prefix + std::to_string(i);
    return values;
}

// Replaces the preferences file with a folder: every later write fails, as on
// a full or read-only disk (as root, file modes do not stop a write).
void breakTheFile(const fs::path& file)
{
    // The file is removed first, so the folder can take its exact path.
    fs::remove(file);
    fs::create_directories(file / "in-the-way");
}

} // namespace

TEST_F(UserDefaultsTest, ABatchReachesTheFileInOneWriteAndReadsSeeItsValuesBefore)
{
    const Json oldRecord = record("old"), newRecord = record("new");
    // The old record is stored with one write per key before the observer exists, so these writes
    // are not counted.
    for (const auto& [key, value] : oldRecord.items())
        defaults().setObject(value, key);
    FileRewrites rewrites(file());
    {
        UserDefaults::Batch batch(defaults());
        for (const auto& [key, value] : newRecord.items()) {
            // Inside a batch each set still reports success and is visible to reads at once, while
            // the file keeps the old record.
            EXPECT_TRUE(defaults().setObject(value, key));
            EXPECT_EQ(defaults().objectForKey(key), value);
        }
        // synchronize succeeds inside a batch but writes nothing, as the empty rewrite list shows.
        EXPECT_TRUE(defaults().synchronize());
        EXPECT_TRUE(rewrites.states().empty());
        EXPECT_EQ(UserDefaults(file()).dictionaryRepresentation(), record("old"));
        EXPECT_TRUE(batch.commit());
    }
    // All 27 sets of the batch reach the file in exactly one rewrite.
    ASSERT_EQ(rewrites.states().size(), 1u);
    EXPECT_EQ(rewrites.states()[0], record("new"));
    EXPECT_EQ(UserDefaults(file()).dictionaryRepresentation(), record("new"));
}

TEST_F(UserDefaultsTest, ABatchInsideAnotherJoinsItAndOneThatEndsUncommittedCommits)
{
    FileRewrites rewrites(file());
    {
        UserDefaults::Batch outer(defaults());
        defaults().setObject("a", "first");
        {
            UserDefaults::Batch inner(defaults());
            defaults().setObject("b", "second");
            // An inner batch's commit writes nothing; its change waits for the outer batch.
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(rewrites.states().empty());
        // A removal after the inner commit is part of the same pending change.
        defaults().removeObjectForKey("first");
    }
    // The outer batch ends without commit yet writes once, and the single write holds only the
    // final state, without the removed key.
    ASSERT_EQ(rewrites.states().size(), 1u);
    EXPECT_EQ(rewrites.states()[0], (Json { { "second", "b" } }));
}

namespace {

// Code that fills a group and stops halfway by an exception.
struct BatchStoppedHalfway : std::runtime_error {
    BatchStoppedHalfway() : std::runtime_error("stopped halfway") { }
};

} // namespace

TEST_F(UserDefaultsTest, ABatchAnExceptionEndsChangesNeitherMemoryNorTheFile)
{
    const Json stored = { { "id", "old-id" }, { "school_name", "old-school" } };
    // The state expected when only the outer batch's change survives.
    Json withOuter = stored;
    withOuter["outer"] = "kept";
    enum class Shape { Alone, InsideALeftBatch, InsideABatchThatGoesOn };
    const struct {
        const char* what;
        Shape shape;
        Json afterwards;
        size_t writes;
    } cases[] = {
        { "a batch alone", Shape::Alone, stored, 0 },
        { "inside a batch the exception leaves too", Shape::InsideALeftBatch, stored, 0 },
        { "inside a batch whose code handles it and goes on", Shape::InsideABatchThatGoesOn, withOuter, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from no file and a fresh standard instance, so one case's writes cannot
        // leak into the next.
        fs::remove(file());
        UserDefaults::resetStandard();
        for (const auto& [key, value] : stored.items())
            defaults().setObject(value, key);
        // Created after the seed values are stored, so only writes caused by the batches are
        // counted.
        FileRewrites rewrites(file());
        // A record's code that stops after its first value.
        const auto fillHalfway = [&](bool stop) {
            // The batch ends either by the exception, which must undo the new id, or by leaving
            // the lambda normally, which writes.
            UserDefaults::Batch batch(defaults());
            defaults().setObject("new-id", "id");
            if (stop)
                throw BatchStoppedHalfway();
            defaults().setObject("new-school", "school_name");
        };
        // The catch takes the exception when it leaves every batch; in the last shape EXPECT_THROW
        // catches it inside the outer batch instead.
        try {
            if (c.shape == Shape::Alone) {
                fillHalfway(true);
            } else {
                UserDefaults::Batch outer(defaults());
                defaults().setObject("kept", "outer");
                if (c.shape == Shape::InsideABatchThatGoesOn) {
                    EXPECT_THROW(fillHalfway(true), BatchStoppedHalfway);
                    // The inner batch's change is undone, but the outer batch's change stays
                    // pending and is written when the outer batch ends.
                    EXPECT_EQ(defaults().dictionaryRepresentation(), withOuter) << "only the inner batch's change is gone";
                } else {
                    fillHalfway(true);
                }
            }
        } catch (const BatchStoppedHalfway&) {
        }
        EXPECT_EQ(defaults().dictionaryRepresentation(), c.afterwards);
        ASSERT_EQ(rewrites.states().size(), c.writes);
        if (c.writes != 0) {
            EXPECT_EQ(rewrites.states().back(), c.afterwards);
        }
        // The file agrees with memory: a rolled back batch leaves the old file, and an outer batch
        // that goes on writes its own change.
        EXPECT_EQ(UserDefaults(file()).dictionaryRepresentation(), c.afterwards);
        // The preferences take the next group as before.
        fillHalfway(false);
        EXPECT_EQ(UserDefaults(file()).objectForKey("school_name"), "new-school");
    }
}

TEST_F(UserDefaultsTest, ABatchKeepsTheRulesOfEachValue)
{
    using namespace std::string_literals;
    defaults().setObject("kept", "id");
    UserDefaults::Batch batch(defaults());
    // Inside a batch a refused value fails at once and is not held for the commit.
    EXPECT_FALSE(defaults().setObject("47\0 11"s, "id"));
    EXPECT_FALSE(defaults().setObject(std::string(UserDefaults::kMaxValueBytes + 1, 'x'), "large"));
    EXPECT_TRUE(defaults().setObject("维尔莫拉示范大学", "school_name"));
    // The commit succeeds with the values that were accepted, leaving the refused keys as they
    // were.
    EXPECT_TRUE(batch.commit());
    UserDefaults restarted(file());
    EXPECT_EQ(restarted.dictionaryRepresentation(), (Json { { "id", "kept" }, { "school_name", "维尔莫拉示范大学" } }));
}

TEST_F(UserDefaultsTest, AChangeTheFileCannotTakeIsUndoneInMemoryToo)
{
    defaults().setObject("1024", "id");
    defaults().setObject("维尔莫拉示范大学", "school_name");
    const Json stored = defaults().dictionaryRepresentation();
    // The file goes away under the running app; what it read stays in memory.
    breakTheFile(file());

    // Each failed write through is undone in memory as well, so sets, removals and typed sets all
    // leave the earlier values.
    EXPECT_FALSE(defaults().setObject("2048", "id"));
    EXPECT_FALSE(defaults().setObject("new", "name"));
    EXPECT_FALSE(defaults().removeObjectForKey("school_name"));
    EXPECT_FALSE(defaults().setBool(true, "everLaunched"));
    EXPECT_EQ(defaults().dictionaryRepresentation(), stored);

    UserDefaults::Batch batch(defaults());
    defaults().setObject("2048", "id");
    defaults().setObject("new", "name");
    // Inside the batch the new values are visible before the commit tries the file.
    EXPECT_EQ(defaults().stringForKey("name"), "new");
    // The failed commit rolls back every value the batch set.
    EXPECT_FALSE(batch.commit());
    EXPECT_EQ(defaults().dictionaryRepresentation(), stored);
}

TEST_F(UserDefaultsTest, TheTemporaryFilesOfAKilledWriteAreRemovedWhenTheFileIsRead)
{
    defaults().setObject("1024", "id");
    const fs::path folder = file().parent_path();
    const std::string name = file().filename().string();
    // Both names are a dot, the file's name, a dot and six characters, and both are removed.
    const std::vector<std::string> leftovers = { "." + name + ".a1B2c3", "." + name + ".XXXXXX" };
    // These differ from that form in the suffix length, the leading dot or the file name, or do
    // not match it at all, and must stay.
    const std::vector<std::string> others = { "." + name + ".toolong7", name + ".a1B2c3", ".other.plist.a1B2c3",
                                              "notes.txt" };
    for (const auto& each : leftovers)
        std::ofstream(folder / each) << "<?xml version=\"1.0\"?><plist><dict><key>id</key>";
    for (const auto& each : others)
        std::ofstream(folder / each) << "kept";

    // The reset makes the standard instance read the file, and that read is what removes the
    // leftovers.
    UserDefaults::resetStandard();
    EXPECT_EQ(defaults().stringForKey("id"), "1024");
    for (const auto& each : leftovers)
        EXPECT_FALSE(fs::exists(folder / each)) << each;
    for (const auto& each : others)
        EXPECT_TRUE(fs::exists(folder / each)) << each;
}

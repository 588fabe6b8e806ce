// The student profile: what a profile reply stores and when "loginSuccess" goes out.

#include "Tests/Core/LoginPopupHarness.h"

#include "Class/Core/Helpers/OutsideValues.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using coretest::PopupHarness;
using foundation::Json;

// A fixture that builds full profile replies and runs getStudentInfo against one scripted answer,
// then waits for its completion.
class LoginProfileTest : public PopupHarness {
protected:
    // Every key in StudentProfile::keys() gets "v_" plus its own name, so "school_name" becomes
    // "v_school_name". Then "id", "sex" and "head" are overridden with fixed values. "sex" is an
    // integer, which lets the tests check that non-text types are stored as they came.
    static Json record()
    {
        Json reply = Json::object();
        for (const char* key : StudentProfile::keys())
            reply[key] = std::string("v_") + key;
        reply["id"] = "1024";
        reply["sex"] = 1;
        reply["head"] = "http://127.0.0.1/head.png";
        return reply;
    }

    // The answer is scripted before the fetch starts. An ASSERT inside a void helper only returns
    // from the helper, so when the wait runs out lastOutcome keeps its earlier value.
    void fetchAnswered(const refserver::ScriptedAnswer& answer)
    {
        server().script(action("Student/getStudent"), answer);
        StudentProfile::FetchOutcome outcome {};
        bool done = false;
        StudentProfile::getStudentInfo({}, [&](StudentProfile::FetchOutcome o) {
            outcome = o;
            done = true;
        });
        ASSERT_TRUE(until([&] { return done; }));
        lastOutcome = outcome;
    }

    // Outcome of the most recent fetchAnswered. It is value-initialised, so before any fetch it
    // holds the enum's zero value.
    StudentProfile::FetchOutcome lastOutcome {};
};

// One save checks four rules. A null value is stored as an empty text. A key absent from the reply
// is removed even though it was set before. An integer stays an integer. A key that is not in the
// profile ("unrelated") is left alone.
TEST_F(LoginProfileTest, SaveKeepsTypesStoresNullAsEmptyAndRemovesMissingKeys)
{
    defaults().setObject("30.1", "lat");
    defaults().setObject("kept", "unrelated");
    auto reply = record();
    reply["birthday"] = nullptr;
    reply.erase("lat");
    ASSERT_TRUE(StudentProfile::saveData(reply));
    EXPECT_EQ(defaults().objectForKey("birthday"), "");
    EXPECT_TRUE(defaults().objectForKey("lat").is_null());
    EXPECT_EQ(defaults().objectForKey("sex"), 1);
    EXPECT_EQ(defaults().objectForKey("school_name"), "v_school_name");
    EXPECT_EQ(defaults().objectForKey("other"), "v_other");
    EXPECT_EQ(defaults().objectForKey("unrelated"), "kept");
    // Pins the length of the key list that record() and withFields() walk.
    EXPECT_EQ(StudentProfile::keys().size(), 27u);
}

// None of these replies counts as a student record: an error object, a list holding a record, an
// empty id, a null id and a bare text. The snapshot is taken after a valid save, so any partial
// write or removal shows up as a difference, and the earlier sign-in must survive.
TEST_F(LoginProfileTest, WhatIsNoStudentRecordChangesNothing)
{
    ASSERT_TRUE(StudentProfile::saveData(record()));
    const auto before = defaults().dictionaryRepresentation();
    for (const Json& reply : { Json { { "error", 1 }, { "errormsg", "学生不存在" } }, Json::array({ record() }),
                               Json { { "id", "" }, { "name", "x" } }, Json { { "id", nullptr } }, Json("1024") }) {
        EXPECT_FALSE(StudentProfile::saveData(reply)) << reply.dump();
        EXPECT_EQ(defaults().dictionaryRepresentation(), before) << reply.dump();
    }
    EXPECT_TRUE(StudentProfile::isSignedIn());
}

// The stored "id" is sent as "student_id", and "head" is copied into both "student_head" and
// "head". The harness records "school_name" at each "loginSuccess", which is how the test tells
// that the two posts come before and after storing.
TEST_F(LoginProfileTest, FetchWritesTheHeadTwiceAndPostsBeforeAndAfterSaving)
{
    defaults().setObject("1024", "id");
    auto reply = record();
    fetchAnswered(refserver::ScriptedAnswer::json(reply));
    EXPECT_EQ(lastOutcome, StudentProfile::FetchOutcome::Saved);
    EXPECT_EQ(server().lastRequestTo(action("Student/getStudent"))->field("student_id"), "1024");
    EXPECT_EQ(defaults().objectForKey("student_head"), "http://127.0.0.1/head.png");
    EXPECT_EQ(defaults().objectForKey("head"), "http://127.0.0.1/head.png");
    // The first post comes before anything is stored, the second after.
    ASSERT_EQ(loginPosts.size(), 2u);
    EXPECT_TRUE(loginPosts[0].is_null());
    EXPECT_EQ(loginPosts[1], "v_school_name");
}

// A null head follows the same null-to-empty rule as saveData, under both keys.
TEST_F(LoginProfileTest, ANullHeadIsEmptyInBothKeys)
{
    auto reply = record();
    reply["head"] = nullptr;
    fetchAnswered(refserver::ScriptedAnswer::json(reply));
    EXPECT_EQ(defaults().objectForKey("student_head"), "");
    EXPECT_EQ(defaults().objectForKey("head"), "");
}

// The fixture leaves "id" unset here, so the request falls back to "-1".
TEST_F(LoginProfileTest, WithoutAnIdTheFetchAsksForMinusOne)
{
    fetchAnswered(refserver::ScriptedAnswer::json(record()));
    EXPECT_EQ(server().lastRequestTo(action("Student/getStudent"))->field("student_id"), "-1");
}

// An error reply ends as NotARecord. The stored id and school stay (no sign-out), nothing is
// posted and no alert appears.
TEST_F(LoginProfileTest, AnErrorReplyNeitherSavesNorSignsOutNorPosts)
{
    defaults().setObject("1024", "id");
    defaults().setObject("维尔莫拉示范大学", "school_name");
    const auto before = defaults().dictionaryRepresentation();
    fetchAnswered(refserver::ScriptedAnswer::json({ { "error", 1 }, { "errormsg", "学生不存在" } }));
    EXPECT_EQ(lastOutcome, StudentProfile::FetchOutcome::NotARecord);
    EXPECT_EQ(defaults().dictionaryRepresentation(), before);
    EXPECT_TRUE(loginPosts.empty());
    EXPECT_EQ(visibleAlert(), "");
}

// An empty body shows the shared timeout alert, and an HTTP 500 shows a network error alert. The
// first alert is removed so that the second check sees only the new one.
TEST_F(LoginProfileTest, EmptyAndFailedFetchesAlertAndStoreNothing)
{
    defaults().setObject("1024", "id");
    const auto before = defaults().dictionaryRepresentation();
    fetchAnswered(refserver::ScriptedAnswer::empty());
    EXPECT_EQ(visibleAlert(), testsupport::kServerTimeoutAlert);
    ui::AlertView::removeAll();
    fetchAnswered(refserver::ScriptedAnswer::withStatus(500));
    EXPECT_EQ(visibleAlert(), "错误|网络错误|确定");
    EXPECT_EQ(defaults().dictionaryRepresentation(), before);
    EXPECT_TRUE(loginPosts.empty());
}

// Nothing is scripted, so the reference server's demo data answers, and a server-side NULL arrives
// as an empty text.
TEST_F(LoginProfileTest, TheRealServerAnswersTheDemoStudentsRecord)
{
    defaults().setObject("1024", "id");
    bool done = false;
    StudentProfile::getStudentInfo({}, [&](StudentProfile::FetchOutcome) { done = true; });
    ASSERT_TRUE(until([&] { return done; }));
    EXPECT_EQ(defaults().stringForKey("mobile"), "13800138000");
    EXPECT_EQ(defaults().stringForKey("name"), "李明");
    EXPECT_EQ(defaults().objectForKey("fav"), "篮球");
    EXPECT_EQ(defaults().objectForKey("other"), ""); // NULL on the server
    EXPECT_NE(defaults().stringForKey("descp_url").find("apps/demo/school1.html"), std::string::npos);
}

} // namespace

// Each case puts a NUL, ESC or DEL into one field, including inside a nested list and inside an
// object key. saveData refuses the reply directly, and a fetch of the same reply ends as Refused,
// leaving the snapshot and posting nothing.
TEST_F(LoginProfileTest, ARecordHoldingAControlCharacterIsRefusedAndTheStoredProfileStays)
{
    defaults().setObject("1024", "id");
    ASSERT_TRUE(StudentProfile::saveData(record()));
    const auto before = defaults().dictionaryRepresentation();
    using namespace std::string_literals;
    // The "s" suffix makes a std::string that keeps its embedded NUL; a plain char literal would
    // end at the NUL.
    const struct {
        const char* what;
        const char* key;
        Json value;
    } cases[] = {
        { "a NUL in the name", "name", "张\0三"s },
        { "an escape in the school", "school_name", "维尔莫拉\x1b[2J" },
        { "a DEL in the phone", "mobile", "138\x7f" },
        { "a NUL deep in a list", "other", Json::array({ Json::array({ "a\0b"s }) }) },
        { "a NUL in a nested key", "fav", Json { { "k\0ey"s, 1 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto reply = record();
        reply[c.key] = c.value;
        EXPECT_FALSE(StudentProfile::saveData(reply));
        fetchAnswered(refserver::ScriptedAnswer::json(reply));
        EXPECT_EQ(lastOutcome, StudentProfile::FetchOutcome::Refused);
        EXPECT_EQ(defaults().dictionaryRepresentation(), before);
        EXPECT_TRUE(loginPosts.empty());
    }
    // Tab, newline and carriage return are text, not control.
    auto reply = record();
    reply["other"] = "第一行\r\n第二行\t完";
    fetchAnswered(refserver::ScriptedAnswer::json(reply));
    EXPECT_EQ(lastOutcome, StudentProfile::FetchOutcome::Saved);
    // The standard store is reset before the read, so the check shows the multi-line text survives
    // that reset and is not only held in memory.
    foundation::UserDefaults::resetStandard();
    EXPECT_EQ(defaults().objectForKey("other"), "第一行\r\n第二行\t完");
}

namespace {

// Records past the budget of outside values, one test each: a record of
// several megabytes takes long under the sanitizers, and a busy machine
// must not stretch the set of them past the test's time limit.
struct OversizedRecord {
    // Also the test-name suffix, through the instantiation's name generator, so it must be a valid
    // and unique identifier.
    const char* name;
    size_t fields;    // outside fields (not "id") filled with `bytes` of `fill`
    // Bytes per field, and `fill` is the character used. Both are ignored when favTexts is
    // non-zero.
    size_t bytes;
    char fill;
    size_t favTexts;  // or "fav" a list of this many texts of 100 characters
};

// Lets googletest print a parameter by its name instead of dumping the struct's bytes.
void PrintTo(const OversizedRecord& record, std::ostream* out)
{
    *out << record.name;
}

class OutsideBudgetTest : public LoginProfileTest {
protected:
    // Fills the first `count` keys in keys() order and skips "id", so the reply still names a
    // student. A count above the number of non-id keys fills them all. Which keys get filled
    // depends on that order: the test below expects "birthday" among the first 15.
    static Json withFields(size_t count, const std::string& text)
    {
        auto reply = record();
        size_t filled = 0;
        for (const char* key : StudentProfile::keys())
            if (std::string_view(key) != "id" && filled < count) {
                reply[key] = text;
                ++filled;
            }
        return reply;
    }

    // With favTexts at zero the reply is built from filled fields. Otherwise only "fav" changes,
    // to favTexts texts of 100 'y'; for example 1000 texts make 100,000 characters in one value.
    static Json built(const OversizedRecord& c)
    {
        if (c.favTexts == 0)
            return withFields(c.fields, std::string(c.bytes, c.fill));
        auto reply = record();
        reply["fav"] = std::vector<std::string>(c.favTexts, std::string(100, 'y'));
        return reply;
    }
};

class OversizedRecordTest : public OutsideBudgetTest, public ::testing::WithParamInterface<OversizedRecord> { };

// A valid save first gives a known profile to compare against. Then both the fetch and a direct
// saveData must refuse the oversized reply.
TEST_P(OversizedRecordTest, IsRefusedAndTheStoredProfileStays)
{
    const Json reply = built(GetParam());
    defaults().setObject("1024", "id");
    ASSERT_TRUE(StudentProfile::saveData(record()));
    const auto before = defaults().dictionaryRepresentation();
    fetchAnswered(refserver::ScriptedAnswer::json(reply));
    EXPECT_EQ(lastOutcome, StudentProfile::FetchOutcome::Refused);
    EXPECT_FALSE(StudentProfile::saveData(reply));
    EXPECT_EQ(defaults().dictionaryRepresentation(), before);
    EXPECT_TRUE(loginPosts.empty());
}

// In total: 16 × 262,000 = 4,192,000 bytes; one field of exactly kMaxValueBytes; 20 × 61,440 =
// 1,228,800 bytes; 20,000 "<" stored as 80,000 bytes; and 1000 list texts.
INSTANTIATE_TEST_SUITE_P(Records, OversizedRecordTest,
    ::testing::Values(
        // Fields just below what one user-defaults value may hold.
        OversizedRecord { "SixteenFieldsOf262KB", 16, 262'000, 'x', 0 },
        OversizedRecord { "OneFieldOf64KB", 1, OutsideValues::kMaxValueBytes, 'x', 0 },
        OversizedRecord { "TwentyFieldsOf60KBTogether", 20, 60 * 1024, 'x', 0 },
        // Measured as the file holds it: each "<" is written as "&lt;".
        OversizedRecord { "TwentyThousandCharactersOfMarkup", 1, 20'000, '<', 0 },
        OversizedRecord { "AListOfManyTexts", 0, 0, 0, 1000 }),
    [](const auto& info) { return std::string(info.param.name); });

// The 15 × 61,440 = 921,600 bytes of outside values that are saved here contrast with the 20
// fields that are refused. Eight own values of 204,800 bytes each (1,638,400 bytes) must still
// survive a reset next to them.
TEST_F(OutsideBudgetTest, OutsideValuesAtTheEdgeOfTheirBudgetAreKeptAndTheAppsOwnValuesStillHaveRoom)
{
    defaults().setObject("1024", "id");
    ASSERT_TRUE(StudentProfile::saveData(record()));
    const std::string field(60 * 1024, 'v');
    fetchAnswered(refserver::ScriptedAnswer::json(withFields(15, field)));
    ASSERT_EQ(lastOutcome, StudentProfile::FetchOutcome::Saved);
    EXPECT_EQ(defaults().stringForKey("birthday"), field);

    // The search history and the chosen school, and many more.
    const Json history = Json::array({ "自行车", "台灯" });
    defaults().setObject(history, "HistorySearchKey");
    defaults().setObject("维尔莫拉示范大学", "school_name");
    const std::string ownValue(200 * 1024, 'o');
    for (int i = 0; i < 8; ++i)
        defaults().setObject(ownValue, "own" + std::to_string(i));
    foundation::UserDefaults::resetStandard();
    EXPECT_EQ(defaults().objectForKey("HistorySearchKey"), history);
    EXPECT_EQ(defaults().stringForKey("school_name"), "维尔莫拉示范大学");
    EXPECT_EQ(defaults().stringForKey("own7"), ownValue);
    EXPECT_EQ(defaults().stringForKey("birthday"), field);
}

} // namespace

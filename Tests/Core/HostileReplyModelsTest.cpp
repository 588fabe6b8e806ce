// The core's reply models read from hostile fields: every kind of value in
// every field reads without a crash or a sanitizer report, an action result
// passes for success only with a whole "error" of 0, and the ids the profile
// stores go back after a restart as they came.

#include "Tests/Core/LoginPopupHarness.h"
#include "Tests/Support/HostileValues.h"

#include "Class/Core/Accounts/City.h"
#include "Class/Core/Accounts/ProfileChoice.h"
#include "Class/Core/Accounts/Province.h"
#include "Class/Core/Accounts/School.h"
#include "Class/Core/Accounts/SignInReply.h"
#include "Class/Core/Accounts/StudentRecord.h"
#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Requests/ReplyValue.h"
#include "Class/Core/Shell/PictureRecord.h"
#include "Class/Core/SideMenu/AppVersion.h"
#include "Class/Core/SideMenu/HelpProblem.h"
#include "Class/Core/SideMenu/MessageItem.h"
#include "Class/Core/Widgets/BannerItem.h"

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

using foundation::Json;

class HostileCoreModelsTest : public coretest::CoreTest {};

// A model reader and the fields it reads; the reader touches everything the
// screens read of the model, so a value that breaks a later use breaks here.
struct CoreModelReader {
    const char* model;
    std::vector<const char*> keys;
    std::function<void(const Json&)> read;
};

std::vector<CoreModelReader> coreModelReaders()
{
    return {
        { "ReplyValue", { "id" },
          [](const Json& e) {
              const auto value = ReplyValue::member(e, "id");
              (void)value.stored();
              (void)value.text();
              (void)value.number();
          } },
        { "School", { "name", "id" },
          [](const Json& e) {
              const auto school = School::fromReplyElement(e);
              (void)School::fromNoticeInfo(school.noticeInfo()).id.text();
          } },
        { "ProfileChoice", { "name", "id" }, [](const Json& e) { (void)ProfileChoice::fromReplyElement(e).id.stored(); } },
        { "StudentRecord", [] {
              std::vector<const char*> keys;
              for (const auto& field : StudentRecord::fields())
                  keys.push_back(field.key);
              return keys;
          }(),
          [](const Json& e) {
              if (const auto record = StudentRecord::fromReplyElement(e)) {
                  for (const auto& field : StudentRecord::fields())
                      (void)(*record.*field.value).stored();
                  (void)StudentProfile::isSignInId(record->id.received());
              }
          } },
        { "BannerItem", { "pic", "banner_pic", "url", "id" }, [](const Json& e) { (void)BannerItem::fromReplyElement(e); } },
        { "MessageItem", { "title", "content", "icon_url", "url" },
          [](const Json& e) { (void)MessageItem::fromReplyElement(e); } },
        { "HelpProblem", { "title", "content" }, [](const Json& e) { (void)HelpProblem::fromReplyElement(e); } },
        { "AppVersion", { "newest_version", "url" }, [](const Json& e) { (void)AppVersion::fromReplyElement(e); } },
        { "PictureRecord", { "pic" }, [](const Json& e) { (void)PictureRecord::fromReplyElement(e); } },
        { "Province", { "state", "cities", "city", "cityId" },
          [](const Json& e) {
              (void)Province::fromJson(e);
              (void)Province::fromJson(Json { { "cities", Json::array({ e }) } });
          } },
    };
}

ApiReply objectReply(Json object)
{
    ApiReply reply;
    reply.replyClass = ApiReplyClass::Object;
    reply.json = std::move(object);
    return reply;
}

} // namespace

TEST_F(HostileCoreModelsTest, EveryFieldReadsEveryHostileValueWithoutACrash)
{
    for (const auto& reader : coreModelReaders())
        hostile::forEachElement(reader.keys, [&](const Json& element, const std::string& what) {
            EXPECT_NO_THROW(reader.read(element)) << reader.model << ": " << what;
        });
}

TEST_F(HostileCoreModelsTest, AnActionResultSucceedsOnlyWithAWholeErrorOfZero)
{
    const struct {
        const char* what;
        Json reply;
        int error;
    } cases[] = {
        { "0", { { "error", 0 } }, 0 },
        { "0 as text", { { "error", "0" } }, 0 },
        { "0.0", { { "error", 0.0 } }, 0 },
        { "1", { { "error", 1 } }, 1 },
        { "10 as text", { { "error", "10" } }, 10 },
        { "-3", { { "error", -3 } }, -3 },
        { "past an int", { { "error", 1e20 } }, INT_MAX },
        { "2^64 - 1", { { "error", 18446744073709551615ULL } }, INT_MAX },
        { "missing", Json::object({ { "id", "1024" } }), ApiReply::kNoErrorCode },
        { "null", { { "error", nullptr } }, ApiReply::kNoErrorCode },
        { "a fraction below 1", { { "error", 0.5 } }, ApiReply::kNoErrorCode },
        { "a fraction below 0", { { "error", -0.5 } }, ApiReply::kNoErrorCode },
        { "a fraction as text", { { "error", "0.5" } }, ApiReply::kNoErrorCode },
        { "a number and a word", { { "error", "0abc" } }, ApiReply::kNoErrorCode },
        { "a word", { { "error", "ok" } }, ApiReply::kNoErrorCode },
        { "an empty text", { { "error", "" } }, ApiReply::kNoErrorCode },
        { "a blank text", { { "error", " " } }, ApiReply::kNoErrorCode },
        { "false", { { "error", false } }, ApiReply::kNoErrorCode },
        { "true", { { "error", true } }, ApiReply::kNoErrorCode },
        { "a list", { { "error", Json::array({ 0 }) } }, ApiReply::kNoErrorCode },
        { "an object", { { "error", { { "error", 0 } } } }, ApiReply::kNoErrorCode },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(objectReply(c.reply).error(), c.error) << c.what;
        EXPECT_EQ(SignInReply::fromReply(objectReply(c.reply)).error, c.error) << c.what;
    }
}

// A banner's id goes back in the page it opens and in the click event.
TEST_F(HostileCoreModelsTest, ABannerIdStaysWholePast32Bits)
{
    const struct {
        const char* what;
        Json id;
        long long read;
    } cases[] = {
        { "2^31", 2147483648LL, 2147483648LL },
        { "3000000000 as text", "3000000000", 3000000000LL },
        { "2^53 + 1", 9007199254740993LL, 9007199254740993LL },
        { "-2^31 - 1", -2147483649LL, -2147483649LL },
        { "12", 12, 12 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BannerItem::fromReplyElement({ { "id", c.id } }).id, c.read) << c.what;
}

namespace {

class HostileProfileIdsTest : public coretest::PopupHarness {};

} // namespace

// The profile keeps the ids of the school, college and specialty as they came
// and sends them back; what it sends after a restart must be what it sent before.
TEST_F(HostileProfileIdsTest, StoredIdsGoBackAfterARestartAsTheyCame)
{
    const char* const idKeys[] = { "school_id", "college_id", "specialty_id", "clazz_id", "city_id" };
    for (const auto& value : hostile::fieldValues()) {
        SCOPED_TRACE(value.what);
        if (value.json.is_null())
            continue; // a null is stored as "", by design
        Json record = { { "id", "1024" }, { "name", "李明" } };
        for (const char* key : idKeys)
            record[key] = value.json;
        foundation::UserDefaults::standard().setObject("1024", "id");
        server().script(action("Student/getStudent"), refserver::ScriptedAnswer::json(record));
        std::optional<StudentProfile::FetchOutcome> outcome;
        StudentProfile::getStudentInfo({ .postNotifications = false, .showAlerts = false },
                                       [&](StudentProfile::FetchOutcome o) { outcome = o; });
        ASSERT_TRUE(until([&] { return outcome.has_value(); }));
        if (*outcome != StudentProfile::FetchOutcome::Saved)
            continue; // refused whole (control characters, past the budget): nothing stored
        std::vector<Json> before;
        for (const char* key : idKeys)
            before.push_back(defaults().objectForKey(key));
        const std::string sentBefore = StudentProfile::schoolId("");
        foundation::UserDefaults::resetStandard();
        EXPECT_EQ(StudentProfile::schoolId(""), sentBefore);
        // As it came, in the forgiving text form; a zero is sent without a sign.
        const bool zero = value.json.is_number() && value.json.get<double>() == 0.0;
        EXPECT_EQ(sentBefore, zero ? "0" : foundation::textOf(value.json.is_structured() ? Json() : value.json));
        for (size_t i = 0; i < std::size(idKeys); ++i)
            EXPECT_EQ(defaults().objectForKey(idKeys[i]), before[i]) << idKeys[i];
    }
}

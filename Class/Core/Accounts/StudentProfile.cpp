/*
 * Keeps the signed-in student's profile in the standard user defaults. getStudentInfo posts
 * Student/getStudent for the sign-in's id, or else the stored one, checks the reply, tests it with
 * isStudentRecord and acceptsRecord, and then writes the sign-in values, the head and every record
 * field inside one batch. Any failure before anything is stored falls back to keepSignInAlone,
 * which stores only the sign-in. The optional done callback receives the FetchOutcome of the path
 * the reply took.
 */
#include "Class/Core/Accounts/StudentProfile.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Helpers/OutsideValues.h"
#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <vector>

namespace {

foundation::UserDefaults& defaults()
{
    return foundation::UserDefaults::standard();
}

// The failure alert that the profile fetch shows when alerts are on.
const AlertText kNetworkError { "错误", "网络错误", "确定" };

// An accepted sign-in's own values, into the open batch.
void storeSignIn(const StudentProfile::SignIn& signIn)
{
    // The id is always written; the phone number only when the sign-in carries one.
    StudentProfile::storeValue("id", signIn.id);
    if (signIn.phoneNum)
        StudentProfile::storeValue(StudentProfile::kPhoneNum, *signIn.phoneNum);
}

// No profile came for an accepted sign-in: the student is signed in without
// one, and the screens hear of it once the id is stored (before, they would
// read a signed-out student). False (with "保存失败" when alerts show) when
// the file did not take it.
bool keepSignInAlone(const StudentProfile::FetchOptions& options)
{
    // Without a sign-in there is nothing to keep, and that counts as success.
    if (!options.signIn)
        return true;
    // The writes are grouped in a batch, and only its commit result decides success.
    foundation::UserDefaults::Batch signIn(defaults());
    storeSignIn(*options.signIn);
    if (const auto& school = options.signIn->school) {
        defaults().setObject(school->id, "school_id");
        defaults().setObject(school->name, "school_name");
    }
    defaults().synchronize();
    // The notification goes out only after the commit, so listeners read a signed-in student.
    if (signIn.commit()) {
        if (options.postNotifications)
            foundation::NotificationCenter::defaultCenter().postNotification(kLoginSuccess);
        return true;
    }
    if (options.showAlerts)
        StandardAlerts::showSaveFailed();
    return false;
}

} // namespace

const std::array<const char*, 27>& StudentProfile::keys()
{
    // Built once, copying the keys of the first 27 StudentRecord fields in their order.
    static const std::array<const char*, 27> order = [] {
        std::array<const char*, 27> keys {};
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i] = StudentRecord::fields()[i].key;
        return keys;
    }();
    return order;
}

bool StudentProfile::isSignedIn()
{
    // Signed in means the stored id is a number or a non-empty string.
    return isStudentId(defaults().objectForKey("id"));
}

bool StudentProfile::isStudentId(const foundation::Json& id)
{
    return id.is_number() || (id.is_string() && !id.get_ref<const std::string&>().empty());
}

bool StudentProfile::isSignInId(const foundation::Json& id)
{
    // Integers name a student only when greater than 0.
    if (id.is_number_integer())
        return id.get<long long>() > 0;
    if (id.is_number_unsigned())
        return id.get<unsigned long long>() > 0;
    if (id.is_number_float()) {
        // Only a whole number a double holds exactly names one student.
        const double number = id.get<double>();
        // Example: 12.0 passes, while 12.5, 0.5 and anything above 2^53 fail.
        return number >= 1 && number <= 9007199254740992.0 && number == static_cast<double>(static_cast<long long>(number));
    }
    if (!id.is_string())
        return false;
    const auto& text = id.get_ref<const std::string&>();
    constexpr size_t kMaxDigits = 18; // within a signed 64-bit integer
    // Example: "123" passes, while "", "0123", "12a" and a 19-digit string fail; 18 digits always
    // fit below the signed 64-bit maximum.
    return !text.empty() && text.size() <= kMaxDigits && text.front() != '0'
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool StudentProfile::holdsControlCharacters(const foundation::Json& value)
{
    auto isControl = [](std::string_view text) {
        return std::any_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            // Bytes below 0x20 other than tab, newline and carriage return count as control
            // characters, and so does DEL.
            return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7f;
        });
    };
    // Walked without recursion: a reply can be nested as deep as the JSON reader allows.
    std::vector<const foundation::Json*> pending { &value };
    while (!pending.empty()) {
        const foundation::Json* current = pending.back();
        pending.pop_back();
        if (current->is_string() && isControl(current->get_ref<const std::string&>()))
            return true;
        if (!current->is_structured())
            continue;
        for (auto it = current->begin(); it != current->end(); ++it) {
            // Object keys are checked too, not only string values.
            if (current->is_object() && isControl(it.key()))
                return true;
            pending.push_back(&*it);
        }
    }
    return false;
}

std::string StudentProfile::studentIdForFetch()
{
    // Without a stored id, the fetch asks for student "-1".
    return defaults().stringForKeyIfPresent("id").value_or("-1");
}

std::string StudentProfile::schoolId(const std::string& fallback)
{
    return defaults().stringForKeyIfPresent("school_id").value_or(fallback);
}

bool StudentProfile::storeValue(const std::string& key, const ReplyValue& value)
{
    // A missing value removes the key, so no value from an earlier profile is left behind.
    if (value.isMissing())
        return defaults().removeObjectForKey(key);
    return defaults().setObject(value.stored(), key);
}

bool StudentProfile::isStudentRecord(const std::optional<StudentRecord>& record)
{
    // A record counts only when it exists and its id has non-empty text.
    return record && !record->id.text().empty();
}

bool StudentProfile::acceptsRecord(const StudentRecord& record)
{
    if (record.holdsControlCharacters()) {
        foundation::log("profile: the reply holds a control character; the profile stays as it was");
        return false;
    }
    // Measured as saveData and the fetch would store it, before anything is.
    std::map<std::string, foundation::Json> stored;
    for (const auto& field : StudentRecord::fields()) {
        const ReplyValue& value = record.*field.value;
        stored[field.key] = value.isMissing() ? foundation::Json() : value.stored();
    }
    stored[kStudentHead] = record.head.text();
    if (!OutsideValues::fit(stored, "profile")) {
        foundation::log("profile: the reply passes the budget of outside values; the profile stays as it was");
        return false;
    }
    return true;
}

bool StudentProfile::saveData(const std::optional<StudentRecord>& record)
{
    if (!isStudentRecord(record)) {
        foundation::log("profile: the reply is no student record; the profile stays as it was");
        return false;
    }
    if (!acceptsRecord(*record))
        return false;
    foundation::UserDefaults::Batch whole(defaults());
    for (const auto& field : StudentRecord::fields())
        storeValue(field.key, *record.*field.value);
    defaults().synchronize();
    // If the commit fails, the function returns false.
    if (!whole.commit()) {
        foundation::log("profile: the preferences cannot be written; the profile stays as it was");
        return false;
    }
    return true;
}

bool StudentProfile::saveData(const foundation::Json& element)
{
    return saveData(StudentRecord::fromReplyElement(element));
}

std::shared_ptr<net::HttpTask> StudentProfile::getStudentInfo()
{
    return getStudentInfo(FetchOptions {});
}

std::shared_ptr<net::HttpTask> StudentProfile::getStudentInfo(FetchOptions options,
                                                              std::function<void(FetchOutcome)> done)
{
    // The id of a sign-in in progress takes precedence over the stored one.
    const auto studentId = options.signIn ? foundation::textOf(options.signIn->id.stored()) : studentIdForFetch();
    foundation::log("studentID==" + studentId);
    const ApiAction action {
        .path = "Student/getStudent",
        .fields = { { "student_id", studentId } },
        .signs = { "student_id" },
    };
    return ApiRequest::post(action, [options, done = std::move(done)](const ApiReply& reply) {
        auto finish = [&done](FetchOutcome outcome) {
            if (done)
                done(outcome);
        };
        // Alerts are built only when showAlerts is set; otherwise a failure or an empty reply
        // stays silent.
        const ApiReply::Alerts alerts { .onFailure = options.showAlerts ? std::optional(kNetworkError) : std::nullopt,
                                        .onEmpty = options.showAlerts ? std::optional(StandardAlerts::serverTimeout())
                                                                      : std::nullopt };
        if (!reply.check(alerts)) {
            if (reply.isFailure())
                foundation::log("profile fetch failed");
            keepSignInAlone(options);
            // A failed request reports Failure; any other rejected reply reports Empty.
            return finish(reply.isFailure() ? FetchOutcome::Failure : FetchOutcome::Empty);
        }
        const auto record = StudentRecord::fromReply(reply);
        if (!isStudentRecord(record)) {
            foundation::log("profile fetch: the reply is no student record; the profile stays as it was");
            keepSignInAlone(options);
            return finish(FetchOutcome::NotARecord);
        }
        if (!acceptsRecord(*record)) {
            keepSignInAlone(options);
            return finish(FetchOutcome::Refused);
        }
        auto& center = foundation::NotificationCenter::defaultCenter();
        if (options.postNotifications)
            center.postNotification(kLoginSuccess);
        // The reply is personal data: log that it came, not what it holds.
        foundation::log("profile fetch: student record received");
        foundation::UserDefaults::Batch profile(defaults());
        if (options.signIn)
            storeSignIn(*options.signIn);
        // The head goes into the same batch as the sign-in values and the record fields.
        defaults().setObject(record->head.text(), kStudentHead);
        defaults().synchronize();
        saveData(record);
        // A commit failure reports Unsaved, with the save-failed alert when alerts are on.
        if (!profile.commit()) {
            if (options.showAlerts)
                StandardAlerts::showSaveFailed();
            return finish(FetchOutcome::Unsaved);
        }
        if (options.postNotifications)
            center.postNotification(kLoginSuccess);
        // Saved is reported only after the batch committed.
        finish(FetchOutcome::Saved);
    });
}

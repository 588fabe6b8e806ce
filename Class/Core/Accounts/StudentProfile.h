#pragma once
// The student profile: the user-defaults copy of the student's record as
// Student/getStudent returns it, under the server's own field names, plus
// "student_head". "id" present (even as empty text) means signed in.
//
// The login and registration pop-ups and the campus information tab fetch
// and store it the same way; the fetch lives here so all of them share it.

#include "Class/Core/Accounts/StudentRecord.h"
#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Requests/ReplyValue.h"

#include "Platform/Foundation/Value.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace net {
class HttpTask;
}

class StudentProfile {
public:
    // The profile keys in the order they are saved.
    static const std::array<const char*, 27>& keys();

    static constexpr const char* kPhoneNum = "phoneNum";
    static constexpr const char* kStudentHead = "student_head";

    // Signed in: the stored "id" is a student id.
    static bool isSignedIn();
    // A student id is a number or a text that is not empty; null, "", a list
    // or an object names nobody.
    static bool isStudentId(const foundation::Json& id);
    // What a sign-in or registration reply must hold as "id": a positive
    // decimal integer, as text ("47") or as a whole number. Null, "", " ",
    // "0", "-1", "047", 1e308, a list or an object is no student.
    static bool isSignInId(const foundation::Json& id);
    // A text from outside holding NUL or another control character (tab,
    // newline and carriage return aside), anywhere in value, keys included:
    // such a reply is refused where it enters.
    static bool holdsControlCharacters(const foundation::Json& value);
    // The profile's "id", or "-1" when there is none (what Student/getStudent sends).
    static std::string studentIdForFetch();
    // The profile's "school_id" as text, or fallback when there is none (each
    // request that sends it names its own fallback: "0", "-1" or "").
    static std::string schoolId(const std::string& fallback);

    // Stores one reply value the profile's way: null becomes "", a missing
    // value removes the key, anything else keeps its JSON type. False when
    // the preferences did not take it (UserDefaults::setObject).
    static bool storeValue(const std::string& key, const ReplyValue& value);

    // A reply that is a student record: an object with a non-empty "id".
    // Anything else (an error object, a list) must not touch the profile:
    // saving it would wipe "id" and sign the student out.
    static bool isStudentRecord(const std::optional<StudentRecord>& record);

    // A student record that can be kept as it came: no text holds a control
    // character, and its fields fit the budget of outside values
    // (OutsideValues). Logs why when it refuses.
    static bool acceptsRecord(const StudentRecord& record);

    // Copies the 27 fields of a student record in order and synchronises,
    // as one write of the preferences (a kill leaves the old profile or the
    // new one); returns false and changes nothing for anything else, for a
    // record that acceptsRecord refuses, and when the file cannot be written.
    // Inside a batch of the caller's, the record joins it.
    static bool saveData(const std::optional<StudentRecord>& record);
    // The same for a reply element, read as a StudentRecord.
    static bool saveData(const foundation::Json& element);

    // An accepted sign-in ("id" and "phoneNum") or registration ("id"):
    // its values go to the preferences in the same write as the profile
    // that the fetch brings, so a kill never leaves the new student's id
    // beside the old student's profile. When no profile comes, they are
    // stored alone, as a signed-in student without a profile, with the
    // school a registration named ("school_id", "school_name") until a
    // profile brings the server's, and "loginSuccess" tells the screens.
    struct School {
        std::string id;
        std::string name;
    };
    struct SignIn {
        ReplyValue id;
        std::optional<ReplyValue> phoneNum;
        std::optional<School> school;
    };

    // Refused: a student record that cannot be kept as it came (see
    // acceptsRecord); it counts as a failed fetch and nothing is stored.
    // Unsaved: the preferences could not be written (a full or read-only
    // disk); nothing of the record is kept.
    enum class FetchOutcome { Saved, NotARecord, Refused, Unsaved, Empty, Failure };
    struct FetchOptions {
        // The campus information tab saves without telling anyone.
        bool postNotifications { true };
        // The failure alerts ("保存失败" too); off for callers that handle
        // failures themselves.
        bool showAlerts { true };
        // Set by the sign-in and the registration: the fetch asks for its id.
        std::optional<SignIn> signIn;
    };
    // Student/getStudent for the stored "id" (the sign-in's, when given),
    // then, for a student record: "loginSuccess", the sign-in's values,
    // "student_head" and saveData (one write), "loginSuccess" again once it
    // is stored. Without a record, a sign-in's values are stored alone and
    // "loginSuccess" follows them. Runs to its end whatever happens to the
    // screen that started it.
    static std::shared_ptr<net::HttpTask> getStudentInfo(FetchOptions options,
                                                         std::function<void(FetchOutcome)> done = {});
    static std::shared_ptr<net::HttpTask> getStudentInfo();
};

// What a sign-in leaves in the preferences: after each rewrite of the file
// (what a kill at that moment leaves for the next start), and when the file
// cannot be written at all.

#include "Tests/Core/LoginPopupHarness.h"

#include "Class/Core/Accounts/LoginViewController.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/AtomicFile.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"

#include <filesystem>
#include <set>

namespace {

namespace fs = std::filesystem;
using coretest::PopupHarness;
using foundation::Json;

// A student's record as Student/getStudent gives it: every profile field.
Json recordOf(const std::string& id, const std::string& tag)
{
    // Each profile key gets "<tag>_<key>", e.g. tag "new" and key school_name give
    // "new_school_name".
    Json reply = Json::object();
    for (const char* key : StudentProfile::keys())
        reply[key] = tag + "_" + key;
    reply["id"] = id;
    // id and head are set after the loop, so these two keys never hold the tag pattern.
    reply["head"] = "http://127.0.0.1/" + tag + ".png";
    return reply;
}

// The keys one sign-in writes: the profile, its picture and the number.
const std::set<std::string>& signInKeys()
{
    // Built once: the profile keys plus the head and phone-number keys a sign-in also writes.
    static const std::set<std::string> keys = [] {
        std::set<std::string> all(StudentProfile::keys().begin(), StudentProfile::keys().end());
        all.insert(StudentProfile::kStudentHead);
        all.insert(StudentProfile::kPhoneNum);
        return all;
    }();
    return keys;
}

// Copies only the sign-in keys present in values, so a missing key stays missing and two states
// compare on the keys they share.
Json signInPart(const Json& values)
{
    Json part = Json::object();
    for (const auto& key : signInKeys())
        if (values.contains(key))
            part[key] = values[key];
    return part;
}

fs::path preferencesFile()
{
    return foundation::Paths::preferencesDir() / (foundation::Paths::appName() + ".plist");
}

class SignInStorageTest : public PopupHarness {
protected:
    // Scripts the reg and getStudent replies, then signs in through the pop-up with the phone
    // number and a code, and settles.
    void signInAs(const Json& record, const std::string& phoneNum)
    {
        server().script(action("Student/reg"),
                        refserver::ScriptedAnswer::json({ { "error", 0 }, { "id", record["id"] }, { "phoneNum", phoneNum } }));
        server().script(action("Student/getStudent"), refserver::ScriptedAnswer::json(record));
        login = LoginViewController::openOver(*navigation);
        login->mobile()->setText(phoneNum);
        login->vcode()->setText("123456");
        ASSERT_TRUE(tap("登录"));
        ASSERT_TRUE(testsupport::settle());
    }

    std::shared_ptr<LoginViewController> login;
};

struct KillCase {
    const char* what;
    bool signedInBefore;
};

TEST_F(SignInStorageTest, EveryKillDuringASignInLeavesTheOldSignInOrTheNewOneWhole)
{
    const KillCase cases[] = {
        { "a first sign-in", false },
        { "another student signs in over a stored profile", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.signedInBefore) {
            ASSERT_TRUE(StudentProfile::saveData(recordOf("2048", "old")));
            defaults().setObject("13900002222", StudentProfile::kPhoneNum);
            defaults().setObject("http://127.0.0.1/old.png", StudentProfile::kStudentHead);
        }
        const Json before = signInPart(defaults().dictionaryRepresentation());
        std::vector<Json> killPoints;
        // Runs each time a file is replaced; reading the preferences file right then gives what a
        // kill at that moment would leave.
        foundation::observeReplacedFiles([&](const fs::path& path) {
            if (path == preferencesFile())
                killPoints.push_back(foundation::plistToJson(*foundation::PropertyList::read(path)));
        });
        signInAs(recordOf("1024", "new"), "13800138000");
        // An empty callback stops the observation before the checks.
        foundation::observeReplacedFiles({});

        const Json after = signInPart(defaults().dictionaryRepresentation());
        ASSERT_EQ(after["school_name"], "new_school_name");
        ASSERT_EQ(after[StudentProfile::kPhoneNum], "13800138000");
        ASSERT_FALSE(killPoints.empty());
        int halfSignIns = 0;
        for (const Json& state : killPoints) {
            const Json part = signInPart(state);
            // A state that is neither the old sign-in nor the new one is a partial write.
            if (part != before && part != after)
                ++halfSignIns;
        }
        EXPECT_EQ(halfSignIns, 0) << "kill points leaving part of a sign-in: " << halfSignIns << " of "
                                  << killPoints.size();
        // The last replacement must already hold the whole new sign-in.
        EXPECT_EQ(signInPart(killPoints.back()), after);

        // The harness is rebuilt between cases so the second case starts from fresh preferences.
        TearDown();
        SetUp();
    }
}

TEST_F(SignInStorageTest, ASignInTheFileCannotTakeSaysSoAndLeavesTheStudentAsStored)
{
    const KillCase cases[] = {
        { "signed out", false },
        { "another student signed in", true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.signedInBefore) {
            ASSERT_TRUE(StudentProfile::saveData(recordOf("2048", "old")));
        }
        const Json stored = defaults().dictionaryRepresentation();
        // The file cannot be written any more (a full or read-only disk; as
        // root, file modes do not stop a write): a folder stands in its way.
        fs::remove(preferencesFile());
        // A folder at the file's own path blocks every write to it.
        fs::create_directories(preferencesFile() / "in-the-way");

        signInAs(recordOf("1024", "new"), "13800138000");
        EXPECT_EQ(visibleAlert(), "提示|保存失败|确定");
        // What the app shows is what the next start will read.
        EXPECT_EQ(defaults().dictionaryRepresentation(), stored);
        // A failed write must not change who is signed in.
        EXPECT_EQ(StudentProfile::isSignedIn(), c.signedInBefore);
        EXPECT_EQ(defaults().stringForKey("school_name"), c.signedInBefore ? "old_school_name" : "");

        TearDown();
        SetUp();
    }
}

TEST_F(SignInStorageTest, ABackgroundProfileSaveTheFileCannotTakeIsLoggedOnly)
{
    ASSERT_TRUE(StudentProfile::saveData(recordOf("2048", "old")));
    const Json stored = defaults().dictionaryRepresentation();
    fs::remove(preferencesFile());
    fs::create_directories(preferencesFile() / "in-the-way");
    // The fetch would bring "newer" values that the file cannot take.
    server().script(action("Student/getStudent"), refserver::ScriptedAnswer::json(recordOf("2048", "newer")));

    foundation::LogCapture log;
    std::optional<StudentProfile::FetchOutcome> outcome;
    // The campus information tab's fetch: no notifications, no alerts.
    StudentProfile::getStudentInfo({ .postNotifications = false, .showAlerts = false },
                                   [&](StudentProfile::FetchOutcome o) { outcome = o; });
    ASSERT_TRUE(testsupport::runUntil([&] { return outcome.has_value(); }));
    // The outcome reports the failed save, the log records it, and no alert is shown.
    EXPECT_EQ(outcome, StudentProfile::FetchOutcome::Unsaved);
    EXPECT_EQ(visibleAlert(), "");
    EXPECT_TRUE(log.contains("cannot write"));
    EXPECT_EQ(defaults().dictionaryRepresentation(), stored);
}

} // namespace

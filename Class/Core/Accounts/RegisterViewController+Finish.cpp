// Finishing the form: Student/regStudent2, then the profile.

#include "Class/Core/Accounts/RegisterViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Core/Accounts/SignInReply.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/UserDefaults.h"

namespace {

constexpr const char* kRegistrationFailed = "注册失败,请稍后重试";

} // namespace

void RegisterViewController::finishClick()
{
    auto nameField = m_name.lock();
    auto school = m_chooseSchoolView.lock();
    auto birthplace = m_birthplaceField.lock();
    if (!nameField || nameField->text().empty() || !school || school->chooseLabel()->text().empty() || !birthplace
        || birthplace->text().empty()) {
        StandardAlerts::showPrompt("请把信息填写完整");
        return;
    }
    close(Closing::Animated);
    finishRegister();
}

RegisterViewController::Registration RegisterViewController::registration() const
{
    auto& defaults = foundation::UserDefaults::standard();
    Registration r;
    r.schoolId = defaults.stringForKey(kSchoolDefaultsKey);
    // Opened without a number (from the personal centre): the signed-in student's own.
    r.mobile = defaults.stringForKeyIfPresent(StudentProfile::kPhoneNum)
                   .value_or(mobile.value_or(defaults.stringForKey("mobile")));
    r.name = m_name.lock() ? m_name.lock()->text() : std::string();
    r.sex = m_selectedSexButton ? m_selectedSexButton->tag() : 0;
    r.place = cityId != 0 ? cityId : foundation::int64Of(defaults.objectForKey("place"));
    return r;
}

void RegisterViewController::finishRegister()
{
    showHUD("请稍等...");
    const auto r = registration();
    const auto school = m_chooseSchoolView.lock();
    m_sentSchool = { r.schoolId, school ? school->chooseLabel()->text() : std::string() };
    ApiRequest::post({ .path = "Student/regStudent2",
                       .fields = { { "mobile", r.mobile },
                                   { "name", r.name },
                                   { "sex", std::to_string(r.sex) },
                                   { "school_id", r.schoolId },
                                   { "place", std::to_string(r.place) } },
                       .signs = { "mobile", "school_id" },
                       .signCopies = { "token" },
                       // The reply is plain text holding JSON, whatever its content type.
                       .replyKind = net::ReplyKind::Raw },
                     *this, &RegisterViewController::registrationDidReply);
}

void RegisterViewController::registrationDidReply(const ApiReply& reply)
{
    hideHUD();
    if (reply.isTransportFailure()) {
        foundation::log("registration request failed");
        return;
    }
    if (reply.isEmpty()) {
        StandardAlerts::showServerTimeout();
        return;
    }
    // A reply that is no JSON object is no acceptance.
    if (!reply.isObject()) {
        foundation::log("registration reply does not parse");
        StandardAlerts::showPrompt(kRegistrationFailed);
        return;
    }
    if (reply.error() != 0) {
        StandardAlerts::showPrompt(reply.id());
        return;
    }
    // An acceptance without a usable new id would sign a signed-in student out.
    const auto answer = SignInReply::fromReply(reply);
    if (!StudentProfile::isSignInId(answer.id.received())) {
        foundation::log("registration accepted without an id");
        StandardAlerts::showPrompt(kRegistrationFailed);
        return;
    }
    foundation::NotificationCenter::defaultCenter().postNotification(kLoginSuccess);
    // "id" is stored with the profile, in one write, or alone when no profile
    // comes; either write is announced again once it is done.
    getStudentInfo(answer);
}

void RegisterViewController::getStudentInfo(const SignInReply& accepted)
{
    StudentProfile::getStudentInfo({ .signIn = StudentProfile::SignIn { accepted.id, std::nullopt, m_sentSchool } });
}

void RegisterViewController::saveData(const StudentRecord& record)
{
    StudentProfile::saveData(record);
}

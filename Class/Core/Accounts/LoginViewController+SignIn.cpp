// Signing in and storing the profile.

#include "Class/Core/Accounts/LoginViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/OutsideValues.h"
#include "Class/Core/Accounts/RegisterViewController.h"
#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Core/Accounts/SignInReply.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/NavigationController.h"

std::string LoginViewController::validateForm() const
{
    auto code = m_vcode.lock();
    if (!code || ui::utf16Length(code->text()) <= 5)
        return "请输入正确的验证码";
    return {};
}

void LoginViewController::registerClick()
{
    const auto message = validateForm();
    if (!message.empty()) {
        StandardAlerts::showPrompt(message);
        return;
    }
    showHUD("正在登录");
    loginOfServer();
}

void LoginViewController::loginOfServer()
{
    const std::string number = m_mobile.lock() ? m_mobile.lock()->text() : std::string();
    const std::string code = m_vcode.lock() ? m_vcode.lock()->text() : std::string();
    ApiRequest::post({ .path = "Student/reg",
                       .fields = { { "mobile", number }, { "vcode", code } },
                       .signs = { "mobile" } },
                     *this, &LoginViewController::signInDidReply);
}

void LoginViewController::signInDidReply(const ApiReply& reply)
{
    hideHUD();
    if (!reply.check()) {
        if (reply.isFailure())
            foundation::log("sign-in request failed");
        return;
    }
    loginSetting(SignInReply::fromReply(reply));
}

void LoginViewController::loginSetting(const SignInReply& reply)
{
    // Captured before closing: the pop-up leaves its parent when the close ends.
    auto navigation = parent() ? parent()->shared_from_this() : nullptr;
    const std::string typedNumber = m_mobile.lock() ? m_mobile.lock()->text() : std::string();
    popViewCloseBtnDidClick();

    auto& defaults = foundation::UserDefaults::standard();
    // A list is no action result: nothing more happens, as for an unknown code.
    const int error = reply.error;
    switch (error) {
    case 10:
        defaults.removeObjectForKey(StudentProfile::kPhoneNum);
        defaults.synchronize();
        StandardAlerts::showPrompt("验证码错误");
        break;
    case 1:
        defaults.removeObjectForKey(StudentProfile::kPhoneNum);
        defaults.synchronize();
        if (auto* host = navigation ? navigation->asNavigationController() : nullptr)
            RegisterViewController::openOver(*host, typedNumber);
        break;
    case 0:
        // Accepted without a usable id is no sign-in: storing it would leave a
        // student that every later request names as nobody.
        if (!StudentProfile::isSignInId(reply.id.received())) {
            foundation::log("sign-in answered without a student id");
            break;
        }
        // A phone number the file would keep differently is no sign-in either.
        if (StudentProfile::holdsControlCharacters(reply.phoneNum.received())) {
            foundation::log("sign-in answered with a control character in its phone number");
            break;
        }
        if (!OutsideValues::fit({ { "id", reply.id.received() }, { StudentProfile::kPhoneNum, reply.phoneNum.received() } },
                                "sign-in"))
            break;
        // "id" and "phoneNum" are stored with the profile, in one write.
        getStudentInfo(reply);
        break;
    default:
        foundation::log("sign-in answered with error " + std::to_string(error));
        break;
    }
}

void LoginViewController::getStudentInfo(const SignInReply& accepted)
{
    StudentProfile::getStudentInfo({ .signIn = StudentProfile::SignIn { accepted.id, accepted.phoneNum } });
}

void LoginViewController::saveData(const StudentRecord& record)
{
    StudentProfile::saveData(record);
}

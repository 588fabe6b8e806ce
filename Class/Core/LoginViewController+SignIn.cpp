// Signing in and storing the profile.

#include "Class/Core/LoginViewController.h"

#include "Class/Core/ApiRequest.h"
#include "Class/Core/RegisterViewController.h"
#include "Class/Core/StandardAlerts.h"
#include "Class/Core/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/AlertView.h"
#include "Platform/UI/NavigationController.h"

namespace {

// A one-button alert with no delegate, so tapping the button only dismisses it.
void showAlert(const std::string& message)
{
    auto alert = ui::make<ui::AlertView>("提示", message, std::weak_ptr<ui::AlertViewDelegate>(), "确定");
    alert->show();
}

} // namespace

std::string LoginViewController::validateForm() const
{
    auto code = m_vcode.lock();
    // Passes only when the code field exists and has more than 5 UTF-16 units. An empty result
    // means the form is valid.
    if (!code || ui::utf16Length(code->text()) <= 5)
        return "请输入正确的验证码";
    return {};
}

void LoginViewController::registerClick()
{
    // The HUD is shown only after validation passes. Every reply path of loginOfServer hides it.
    const auto message = validateForm();
    if (!message.empty()) {
        showAlert(message);
        return;
    }
    showHUD("正在登录");
    loginOfServer();
}

void LoginViewController::loginOfServer()
{
    const std::string number = m_mobile.lock() ? m_mobile.lock()->text() : std::string();
    const std::string code = m_vcode.lock() ? m_vcode.lock()->text() : std::string();
    // The closure holds a strong reference, so the screen stays alive until the reply arrives.
    auto self = std::static_pointer_cast<LoginViewController>(shared_from_this());
    ApiRequest::post({ "Student/reg", { { "mobile", number }, { "vcode", code } }, { number } },
                     [self](const ApiReply& reply) {
                         self->hideHUD();
                         // A failed request is only logged; the user sees no alert.
                         if (reply.isFailure()) {
                             foundation::log("sign-in request failed");
                             return;
                         }
                         // An empty reply is treated as a server timeout.
                         if (reply.isEmpty()) {
                             StandardAlerts::showServerTimeout();
                             return;
                         }
                         self->loginSetting(reply.json);
                     });
}

void LoginViewController::loginSetting(const foundation::Json& reply)
{
    // Captured before closing: the pop-up leaves its parent when the close ends.
    auto navigation = parent() ? parent()->shared_from_this() : nullptr;
    // The typed number is read before the close too; the register screen is opened with it.
    const std::string typedNumber = m_mobile.lock() ? m_mobile.lock()->text() : std::string();
    popViewCloseBtnDidClick();

    auto& defaults = foundation::UserDefaults::standard();
    // A list is no action result: nothing more happens, as for an unknown code.
    const int error = foundation::isObject(reply) ? foundation::intOf(reply, "error") : -1;
    switch (error) {
    // Wrong code: the stored phone number is removed, and the user is told.
    case 10:
        defaults.removeObjectForKey(StudentProfile::kPhoneNum);
        defaults.synchronize();
        showAlert("验证码错误");
        break;
    // Opens registration over the navigation controller with the typed number. Nothing opens when
    // the parent was not a navigation controller.
    case 1:
        defaults.removeObjectForKey(StudentProfile::kPhoneNum);
        defaults.synchronize();
        if (auto* host = navigation ? navigation->asNavigationController() : nullptr)
            RegisterViewController::openOver(*host, typedNumber);
        break;
    case 0:
        // On success the id and phone number from the reply are stored and written out. Only then
        // is the profile fetched.
        StudentProfile::storeValue("id", reply);
        StudentProfile::storeValue(StudentProfile::kPhoneNum, reply);
        defaults.synchronize();
        getStudentInfo();
        break;
    default:
        foundation::log("sign-in answered with error " + std::to_string(error));
        break;
    }
}

void LoginViewController::getStudentInfo()
{
    StudentProfile::getStudentInfo();
}

void LoginViewController::saveData(const foundation::Json& reply)
{
    StudentProfile::saveData(reply);
}

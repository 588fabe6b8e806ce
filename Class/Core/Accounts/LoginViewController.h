#pragma once
// The SMS-code login pop-up: a panel on a dimming cover, laid over a
// navigation controller's view as its child controller. The student types a
// mobile number, asks for a code, types it and signs in; a sign-in fetches
// and stores the student profile. The pop-up closes itself and is never reused.

#include "Class/Core/Widgets/ETTextField.h"
#include "Class/Core/Shell/PopupController.h"

#include "Platform/Foundation/Timer.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Text/TextField.h"

#include <memory>
#include <string>

struct ApiReply;
class SignInReply;
class StudentRecord;

namespace ui {
class NavigationController;
}

class LoginViewController : public PopupController, public ui::TextFieldDelegate {
public:
    SCREEN_CLASS(LoginViewController)

    // Laid over the navigation controller's view as its child.
    static std::shared_ptr<LoginViewController> openOver(ui::NavigationController& navigationController);

    void baseSetting();
    void addSubviewsOfPopview();

    // The sign-in button.
    void registerClick();
    // "" when the typed code may be sent, else the message to show.
    std::string validateForm() const;
    // The number test; a number that passes starts the countdown.
    bool isValidateMobile(const std::string& mobileText);
    // The code button.
    void getVCode();
    // Starts (or restarts) the 90-second countdown on the code button.
    void calcTimer();
    void dismissKeyboard() override;
    // Handles a sign-in reply.
    void loginSetting(const SignInReply& reply);
    void loginOfServer();
    void getValidNumWithTelephone(const std::string& number);
    // The profile of an accepted sign-in, stored with its "id" and "phoneNum".
    void getStudentInfo(const SignInReply& accepted);
    void saveData(const StudentRecord& record);

    // ui::TextFieldDelegate
    bool textFieldShouldBeginEditing(ui::TextField& textField) override;
    bool textFieldShouldEndEditing(ui::TextField& textField) override;
    bool shouldChangeCharactersInRange(ui::TextField& textField, ui::Range range,
                                       const std::string& replacement) override;

    // The number rule alone: a known three-digit prefix and eight more digits.
    static bool matchesMobilePattern(const std::string& text);

    std::shared_ptr<ETTextField> mobile() const { return m_mobile.lock(); }
    std::shared_ptr<ETTextField> vcode() const { return m_vcode.lock(); }
    std::shared_ptr<ui::Button> vcodeBtn() const { return m_vcodeBtn.lock(); }
    bool isCountingDown() const { return m_timer.isValid(); }

    static constexpr double kPanelWidth = 260;
    static constexpr double kPanelHeight = 300;
    static constexpr int kMobileLimit = 11;
    static constexpr int kCodeLimit = 6;
    static constexpr int kCountdownSeconds = 90;
    static constexpr double kRaise = 60;
    static constexpr const char* kCodeButtonFirstTitle = "获取验证码";
    static constexpr const char* kCodeButtonIdleTitle = "获取手机验证码";

protected:
    void screenDidLoad() override;
    void willClose() override { stopCountdown(); }

private:
    void countdownTick();
    void stopCountdown();
    // The replies.
    void codeDidReply(const ApiReply& reply);
    void signInDidReply(const ApiReply& reply);

    std::weak_ptr<ETTextField> m_mobile;
    std::weak_ptr<ETTextField> m_vcode;
    std::weak_ptr<ui::Button> m_vcodeBtn;
    foundation::TimerToken m_timer;
    int m_counter { 0 };
};

#pragma once
// The SMS-code login pop-up: a panel on a dimming cover, laid over a
// navigation controller's view as its child controller. The student types a
// mobile number, asks for a code, types it and signs in; a sign-in fetches
// and stores the student profile. The pop-up closes itself and is never reused.

#include "Class/Core/CoverView.h"
#include "Class/Core/ETTextField.h"
#include "Class/Core/PopView.h"
#include "Class/Core/SuperViewController.h"

#include "Platform/Foundation/Timer.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TextField.h"

#include <memory>
#include <string>

namespace ui {
class NavigationController;
}

class LoginViewController : public SuperViewController, public popViewDelegate, public ui::TextFieldDelegate {
public:
    std::string className() const override { return "LoginViewController"; }

    // The openers' three steps: create, add as child of the navigation
    // controller, add the view on the navigation controller's view.
    static std::shared_ptr<LoginViewController> openOver(ui::NavigationController& navigationController);

    void viewDidLoad() override;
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
    void dismissKeyboard();
    // Handles a sign-in reply object.
    void loginSetting(const foundation::Json& reply);
    void loginOfServer();
    void getValidNumWithTelephone(const std::string& number);
    void getStudentInfo();
    void saveData(const foundation::Json& reply);

    // popViewDelegate: closes the pop-up.
    bool respondsToPopViewCloseBtnDidClick() const override { return true; }
    void popViewCloseBtnDidClick() override;

    // ui::TextFieldDelegate
    bool textFieldShouldBeginEditing(ui::TextField& textField) override;
    bool textFieldShouldEndEditing(ui::TextField& textField) override;
    bool shouldChangeCharactersInRange(ui::TextField& textField, ui::Range range,
                                       const std::string& replacement) override;

    // The number rule alone: a known three-digit prefix and eight more digits.
    static bool matchesMobilePattern(const std::string& text);

    const std::shared_ptr<PopView> popView() const { return m_popView.lock(); }
    std::shared_ptr<ETTextField> mobile() const { return m_mobile.lock(); }
    std::shared_ptr<ETTextField> vcode() const { return m_vcode.lock(); }
    std::shared_ptr<ui::Button> vcodeBtn() const { return m_vcodeBtn.lock(); }
    const ui::ProgressHUDPtr& progressHUD() const { return m_progressHUD; }
    const CoverViewPtr& cover() const { return m_cover; }
    bool isCountingDown() const { return m_timer.isValid(); }

    static constexpr double kPanelWidth = 260;
    static constexpr double kPanelHeight = 300;
    static constexpr int kMobileLimit = 11;
    static constexpr int kCodeLimit = 6;
    static constexpr int kCountdownSeconds = 90;
    static constexpr double kRaise = 60;
    static constexpr double kCloseDuration = 0.3;
    static constexpr const char* kCodeButtonFirstTitle = "获取验证码";
    static constexpr const char* kCodeButtonIdleTitle = "获取手机验证码";

private:
    // The view the cover and the panel are laid on: the parent's.
    std::shared_ptr<ui::View> hostView() const;
    void countdownTick();
    void stopCountdown();
    void showHUD(const std::string& text);
    void hideHUD();

    std::weak_ptr<PopView> m_popView;
    std::weak_ptr<ETTextField> m_mobile;
    std::weak_ptr<ETTextField> m_vcode;
    std::weak_ptr<ui::Button> m_vcodeBtn;
    ui::ProgressHUDPtr m_progressHUD;
    CoverViewPtr m_cover;
    foundation::TimerToken m_timer;
    int m_counter { 0 };
    bool m_closed { false };
};

// Asking for an SMS code and the countdown on the code button.

#include "Class/Core/Accounts/LoginViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Regex.h"
#include "Platform/Foundation/RunLoop.h"

#include <cstdio>

namespace {

// A known three-digit prefix, then eight digits.
constexpr const char* kMobilePattern =
    "^((17[0-9])|(12[0-9])|(14[0-9])|(16[0-9])|(13[0-9])|(15[^4,\\D])|(18[0-9]))\\d{8}$";

} // namespace

bool LoginViewController::matchesMobilePattern(const std::string& text)
{
    return foundation::regexFullMatch(kMobilePattern, text);
}

bool LoginViewController::isValidateMobile(const std::string& mobileText)
{
    if (!matchesMobilePattern(mobileText))
        return false;
    calcTimer();
    return true;
}

void LoginViewController::getVCode()
{
    auto field = m_mobile.lock();
    const std::string number = field ? field->text() : std::string();
    if (!isValidateMobile(number)) {
        StandardAlerts::showPrompt("请输入正确的手机号");
        if (field)
            field->resignFirstResponder();
        return;
    }
    getValidNumWithTelephone(number);
}

void LoginViewController::getValidNumWithTelephone(const std::string& number)
{
    // Started on the main loop: the HTTP client does the waiting on its own
    // worker, and the waiting indicator and the button are main-loop business.
    showHUD("正在获取");
    ApiRequest::post({ .path = "Student/regSms", .fields = { { "mobile", number } }, .signs = { "mobile" } }, *this,
                     &LoginViewController::codeDidReply);
}

void LoginViewController::codeDidReply(const ApiReply& reply)
{
    hideHUD();
    if (!reply.isFailure()) {
        // The code itself comes by SMS: only an empty reply has something to say.
        reply.check();
        return;
    }
    foundation::log("SMS code request failed");
    stopCountdown();
    if (auto button = m_vcodeBtn.lock()) {
        button->setTitle(kCodeButtonIdleTitle, ui::ControlState::Normal);
        button->setEnabled(true);
    }
    AlertText { "", "网络不给力,请稍后重试" }.show();
}

void LoginViewController::calcTimer()
{
    m_counter = kCountdownSeconds;
    // A one-second timer on the main loop, first tick at once: every title
    // change happens on the main loop, so nothing stale lands after a reset.
    auto* self = this;
    m_timer = foundation::RunLoop::main().scheduleTimer(1.0, true, [self] { self->countdownTick(); },
                                                        foundation::TimerMode::Common);
    countdownTick();
}

void LoginViewController::countdownTick()
{
    auto button = m_vcodeBtn.lock();
    if (m_counter <= 0) {
        stopCountdown();
        if (button) {
            button->setTitle(kCodeButtonIdleTitle, ui::ControlState::Normal);
            button->setEnabled(true);
        }
        return;
    }
    if (button) {
        char seconds[16];
        std::snprintf(seconds, sizeof seconds, "%.2d", m_counter);
        button->setTitle(std::string(seconds) + "秒后重新获取", ui::ControlState::Normal);
        button->setEnabled(false);
    }
    --m_counter;
}

void LoginViewController::stopCountdown()
{
    m_timer.invalidate();
}

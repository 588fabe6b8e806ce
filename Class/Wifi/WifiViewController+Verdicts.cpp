// The network check, the login and the dial, the logout, the connectivity
// check and the reset after the screen's own alerts: what each probe verdict
// makes the screen do.

#include "Class/Wifi/WifiViewController.h"

#include "Class/Wifi/RememberedWifiLogin.h"

#include "Class/Core/Helpers/Retain.h"
#include "Class/Core/Widgets/StandardAlerts.h"
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/RunLoop.h"

void WifiViewController::ensureFacade()
{
    if (!inter)
        inter = std::make_unique<OpenInterface>();
}

void WifiViewController::connectionWiFi()
{
    ensureFacade();
    if (inter->sendPingPk() == 1) {
        // The evaluation keeps the screen until it has run, even after the user left.
        foundation::RunLoop::main().after(kVerdictDelay, [self = retain(*this)] { self->pingResult1(); });
        showHUD(kWaitText);
        return;
    }
    AlertText { "提示", kNoWiFiText, "确定" }.show();
}

void WifiViewController::showVerdictAlert(const char* message)
{
    // The alert holds the screen weakly: its dismissal resets a screen that still exists.
    auto alert = ui::make<ui::AlertView>("提示", message, ui::WeakRef<ui::AlertViewDelegate>(this), "确定");
    alert->show();
}

void WifiViewController::pingResult1()
{
    actOnVerdict({ .otherNetwork = kOtherNetworkText,
                   .unanswered = kAbnormalText,
                   .notOnline = &WifiViewController::showFormAlone });
}

void WifiViewController::showFormAlone()
{
    contentView->setHidden(false);
    removePanel();
}

void WifiViewController::actOnVerdict(const VerdictSteps& steps)
{
    const int verdict = inter->getPingResult();
    hideHUD();
    switch (verdict) {
    case 1:
        showVerdictAlert(steps.otherNetwork);
        break;
    case 2:
        showVerdictAlert(kNotDialledText);
        break;
    case 3:
        showOnlinePanel();
        break;
    case 4:
        (this->*steps.notOnline)();
        break;
    case 5:
        showVerdictAlert(steps.unanswered);
        break;
    default:
        break;
    }
}

std::string WifiViewController::validateForm() const
{
    if (userName->text().empty())
        return "请输入正确的账号";
    if (password->text().empty())
        return "请输入正确的密码";
    return {};
}

void WifiViewController::go()
{
    dismissKeyboard();
    if (!validateForm().empty()) {
        connectionWiFi();
        return;
    }
    loginOfServer();
    // Weakly: the upload a minute later must not keep a screen the student
    // left, whose connectivity check would go on alerting over other screens.
    clickWeak(kLoginClickCode, "1", statisticsTimeNow(), "0", className() + kLoginClickCode, userName->text());
}

void WifiViewController::loginOfServer()
{
    if (rememberMe->isSelected())
        RememberedWifiLogin::remember(userName->text(), password->text());
    else
        RememberedWifiLogin::forget();

    ensureFacade();
    if (inter->sendPingPk() != 1) {
        connectionWiFi();
        return;
    }
    showHUD(kWaitText);
    foundation::RunLoop::main().after(kVerdictDelay, [self = retain(*this)] { self->loginPingResult(); });
    getdata();
}

void WifiViewController::loginPingResult()
{
    actOnVerdict({ .otherNetwork = kOnlineElsewhereText,
                   .unanswered = kConnectTimeoutText,
                   .notOnline = &WifiViewController::dial });
}

void WifiViewController::dial()
{
    // Blocks the main thread for the exchanges; the HUD is already hidden.
    const auto failure = inter->startDialsetUsername(userName->text(), password->text());
    if (failure) {
        AlertText { "提示", *failure, "确定" }.show();
        return;
    }
    m_ownDialOnline = true;
    showOnlinePanel();
    startChecking();
}

void WifiViewController::startChecking()
{
    // Common mode: the check goes on while the user drags the form.
    _timer = foundation::RunLoop::main().scheduleTimer(kCheckInterval, true, [this] { cycleCheck(); },
                                                      foundation::TimerMode::Common);
}

void WifiViewController::stopChecking()
{
    _timer.invalidate();
}

void WifiViewController::cycleCheck()
{
    if (inter->sendPingPk() != 0)
        return;
    notConnectWiFi();
}

void WifiViewController::notConnectWiFi()
{
    if (!checkIsDisconnect)
        showVerdictAlert(kNoWiFiText);
    checkIsDisconnect = true;
}

void WifiViewController::disconnectWifi()
{
    ensureFacade();
    moreButton->setHidden(true);
    showHUD(kDisconnectingText);
    // Right after a restart of the probes the counters cannot tell that this
    // screen's own dial is still online; the dial itself can.
    if (inter->getPingResult() == 3 || m_ownDialOnline) {
        const auto failure = inter->disconnect();
        if (failure)
            AlertText { "提示", *failure, "确定" }.show();
        else
            hideHUD();
    }
    m_ownDialOnline = false;
    _play->stopAnimating();
    stopChecking();
    if (timerContentView)
        timerContentView->setHidden(true);
    hideHUD();
    removePanel();
    showForm(true);
}

void WifiViewController::clickedButtonAtIndex(ui::AlertView&, int)
{
    m_ownDialOnline = false;
    showForm(false);
    removePanel();
    _play->stopAnimating();
    stopChecking();
    moreButton->setHidden(true);
}

void WifiViewController::showForm(bool animated)
{
    auto form = contentView;
    if (!animated) {
        form->setHidden(false);
        return;
    }
    ui::View::animate(0.3, [form] { form->setHidden(false); });
}

void WifiViewController::removePanel()
{
    if (!timerContentView)
        return;
    timerContentView->setHidden(true);
    timerContentView->removeFromSuperview();
}

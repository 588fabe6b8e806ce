// The QR-code hand-off: the PC dialer's code, scanned, hands this login to the PC.

#include "Class/Wifi/WifiViewController.h"

#include "Class/Wifi/PairingCodeLog.h"
#include "Class/Wifi/RootViewController.h"

#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/Foundation/Log.h"

void WifiViewController::setupCamera()
{
    auto scanner = std::make_shared<RootViewController>();
    scanner->delegate = ui::WeakRef<PassValueDelegate>(this);
    presentViewController(scanner, true);
}

void WifiViewController::returnQrCodeString(const std::optional<std::string>& text)
{
    foundation::log("get backcall value=" + pairingCodeForLog(text));
    continueQrCodeConnectNetwork(text);
}

void WifiViewController::continueQrCodeConnectNetwork(const std::optional<std::string>& text)
{
    if (const auto message = validateForm(); !message.empty()) {
        StandardAlerts::showPrompt(message);
        return;
    }
    ensureFacade();
    if (inter->checkValide(text) == 0) {
        StandardAlerts::showPrompt(kInvalidCodeText);
        return;
    }
    if (inter->sendUserAccount(userName->text(), password->text(), text) == 0) {
        StandardAlerts::showPrompt(kInvalidCodeText);
        return;
    }
    // Only a PC that answered has taken the login over; otherwise the phone stays online.
    if (inter->lastPcLoginOutcome() != dialer::PcLoginOutcome::Answered) {
        StandardAlerts::showPrompt(kPcSilentText);
        return;
    }
    StandardAlerts::showPrompt(kPcInUseText);
    disconnectWifi();
}

// The QR-code hand-off: the PC dialer's code, scanned, hands this login to the PC.

#include "Class/Wifi/WifiViewController.h"

#include "Class/Wifi/RootViewController.h"

#include "Class/Core/StandardAlerts.h"

#include "Platform/Foundation/Log.h"

namespace {

// The pairing code is a token: a log line shows its first 4 characters and its length only.
std::string codeForLog(const std::optional<std::string>& text)
{
    if (!text)
        return "(null)";
    return text->substr(0, 4) + "… (" + std::to_string(text->size()) + " characters)";
}

} // namespace

void WifiViewController::setupCamera()
{
    auto scanner = std::make_shared<RootViewController>();
    scanner->delegate = ui::WeakRef<PassValueDelegate>(this);
    presentViewController(scanner, true);
}

void WifiViewController::returnQrCodeString(const std::optional<std::string>& text)
{
    foundation::log("get backcall value=" + codeForLog(text));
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

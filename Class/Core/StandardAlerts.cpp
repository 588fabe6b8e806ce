/*
 * Builds the shared failure alerts from the class's text constants, shows each at once and returns
 * it.
 */
#include "Class/Core/StandardAlerts.h"

namespace {

ui::AlertViewPtr showPlainAlert(const char* title, const char* message, const char* button)
{
    auto alert = ui::make<ui::AlertView>(title, message, std::weak_ptr<ui::AlertViewDelegate>(), button);
    alert->show();
    // Returned after show, so a caller may keep or dismiss it.
    return alert;
}

} // namespace

ui::AlertViewPtr StandardAlerts::showServerTimeout()
{
    return showPlainAlert(kServerTimeoutTitle, kServerTimeoutMessage, kServerTimeoutButton);
}

ui::AlertViewPtr StandardAlerts::showNetworkFailure()
{
    return showPlainAlert(kNetworkFailureTitle, kNetworkFailureMessage, kNetworkFailureButton);
}

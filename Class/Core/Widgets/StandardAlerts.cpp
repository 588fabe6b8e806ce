/*
 * Builds and shows an alert with no delegate, so its one button only closes it.
 */
#include "Class/Core/Widgets/StandardAlerts.h"

ui::AlertViewPtr AlertText::show() const
{
    auto alert = ui::make<ui::AlertView>(title, message, std::weak_ptr<ui::AlertViewDelegate>(), button);
    alert->show();
    return alert;
}

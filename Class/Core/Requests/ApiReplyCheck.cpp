// The reply check shows alerts, so it lives apart from the reading of a
// reply: the reader links without the UI (the reply fuzz target uses it alone).

#include "Class/Core/Requests/ApiReply.h"

bool ApiReply::check(const Alerts& alerts) const
{
    if (isFailure()) {
        if (alerts.onFailure)
            alerts.onFailure->show();
        return false;
    }
    if (isEmpty()) {
        if (alerts.onEmpty)
            alerts.onEmpty->show();
        return false;
    }
    return true;
}

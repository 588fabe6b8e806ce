// The school lists from the API server.

#include "Class/Core/Accounts/SearchViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Widgets/StandardAlerts.h"

void SearchViewController::loadDefaultSchool()
{
    // An empty keyword field sends no fields and signs none, which is how the hot-school list is
    // asked for.
    requestSchools("School/getHotSchools", {});
}

void SearchViewController::searchSchools()
{
    requestSchools("School/getSchoolByName", "name");
}

void SearchViewController::requestSchools(const std::string& path, const std::string& keywordField)
{
    // One HUD is pushed for each request, so overlapping requests each get their own.
    m_requestHUDs.push_back(ui::ProgressHUD::showHUDAddedTo(*view(), true));
    ApiAction action { .path = path };
    if (!keywordField.empty()) {
        // The keyword is sent under the given field name and also listed among the signed fields.
        action.fields = { { keywordField, keyword } };
        action.signs = { keywordField };
    }
    ApiRequest::post(action, *this, &SearchViewController::schoolsDidReply);
}

void SearchViewController::schoolsDidReply(const ApiReply& reply)
{
    // Each reply hides and removes the oldest HUD still showing; a reply with no HUD left hides
    // nothing.
    if (!m_requestHUDs.empty()) {
        auto hud = std::move(m_requestHUDs.front());
        m_requestHUDs.pop_front();
        hud->setRemoveFromSuperViewOnHide(true);
        hud->hide(true);
    }
    // This screen's own wording of the timeout.
    if (!reply.check({ .onFailure = StandardAlerts::networkFailure(), .onEmpty = AlertText { "提示", "服务器连接超时" } }))
        return;
    // An object where a list belongs means nothing to show.
    for (auto& school : reply.records<School>())
        schoolArray.push_back(std::move(school));
    // Schools are appended, not replaced; searchButtonClicked clears schoolArray before it
    // searches.
    if (auto table = tableView())
        table->reloadData();
}

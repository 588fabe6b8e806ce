// The search request and what its reply shows: the apps, or the empty-result panel.

#include "Class/Home/AppStore/AppSearchViewController.h"
#include "Class/Home/AppStore/AppStoreRequests.h"

#include "Platform/UI/Controls/ProgressHUD.h"

void AppSearchViewController::getAppList()
{
    ui::ProgressHUD::showHUDAddedTo(*view(), true);
    ApiRequest::post(appstore::action(appstore::kPlaySeek, { { "name", searchText->text() } }), *this,
                     &AppSearchViewController::appListDidReply);
}

void AppSearchViewController::appListDidReply(const ApiReply& reply)
{
    hideAllHUDs();
    if (reply.isFailure())
        return;
    array.clear();
    if (reply.isEmpty()) {
        // No reply: the table follows the emptied rows.
        AppTableView->reloadData();
        return;
    }
    if (reply.isObject()) {
        // The server's answer when nothing matches. The title reads "搜索"
        // again; once apps were found, the button still leaves.
        AppTableView->setHidden(true);
        NuView->setHidden(false);
        cancelbutton->setTitle(kSearchTitle, ui::ControlState::Normal);
        return;
    }
    array = reply.records<listApp>();
    if (!array.empty()) {
        NuView->setHidden(true);
        AppTableView->setHidden(false);
        turnButtonIntoLeave();
    }
    AppTableView->reloadData();
}

void AppSearchViewController::hideAllHUDs()
{
    while (ui::ProgressHUD::hideHUDForView(*view(), true)) {
    }
}

void AppSearchViewController::turnButtonIntoLeave()
{
    cancelbutton->setTitle(kLeaveTitle, ui::ControlState::Normal);
    if (m_buttonLeaves)
        return;
    m_buttonLeaves = true;
    cancelbutton->removeTarget(this, ui::ControlEvents::TouchUpInside);
    cancelbutton->addTarget(this, &AppSearchViewController::cancelBack, ui::ControlEvents::TouchUpInside);
}

#include "Class/Home/AppStore/KorvelAPPViewController.h"

#include "Class/Home/AppStore/AppListScreen.h"
#include "Class/Home/AppStore/AppRow.h"
#include "Class/Home/AppStore/AppStoreLink.h"
#include "Class/Home/AppStore/AppStoreRequests.h"

#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/UI/Controllers/NavigationController.h"

void KorvelAPPViewController::screenDidLoad()
{
    auto root = view();
    root->setBackgroundColor(appscreen::kBackgroundGrey);
    navbar::setBackAndTitle(*this, "热门", &KorvelAPPViewController::back);
    tableview1 = appscreen::makeList(*this, root->bounds().height() - 64);
    root->addSubview(tableview1);
    setupRefresh();
    getKorvelApp();
}

void KorvelAPPViewController::back()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void KorvelAPPViewController::setupRefresh()
{
    m_footer = ui::addRefreshFooter(*tableview1, this, &KorvelAPPViewController::footerRereshing);
    m_header = ui::addRefreshHeader(*tableview1, this, &KorvelAPPViewController::headerRereshing);
}

void KorvelAPPViewController::headerRereshing()
{
    getKorvelApp();
}

void KorvelAPPViewController::footerRereshing()
{
    getKorvelApp();
}

void KorvelAPPViewController::getKorvelApp()
{
    auto hud = ui::ProgressHUD::showHUDAddedTo(*view(), true);
    minId = appstore::kFirstPageMinId;
    // The bound form, carrying the HUD that this request ends.
    ApiRequest::post(appstore::listAction(appstore::kHotApps, minId), *this, &KorvelAPPViewController::appsDidReply, hud);
}

void KorvelAPPViewController::appsDidReply(const ui::ProgressHUDPtr& hud, const ApiReply& reply)
{
    if (!reply.isFailure()) {
        // A missing reply empties the list.
        array = reply.records<listApp>();
        tableview1->reloadData();
    }
    hud->hide(true);
    appscreen::endRefreshing(m_header, m_footer);
}

int KorvelAPPViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(array.size());
}

double KorvelAPPViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr KorvelAPPViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    static const auto look = AppRowLook::numbered({ 10, 5, 50, 50 }, { 80, 5, 200, 30 }, 15, { 80, 50 });
    return AppRow::build(*array.at(static_cast<size_t>(indexPath.row)), look);
}

void KorvelAPPViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (const auto* row = itemAt(array, indexPath.row))
        AppStoreLink::openPage((*row)->appid);
}

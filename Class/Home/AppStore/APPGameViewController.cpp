#include "Class/Home/AppStore/APPGameViewController.h"

#include "Class/Home/AppStore/AppListScreen.h"
#include "Class/Home/AppStore/AppRow.h"
#include "Class/Home/AppStore/AppStoreLink.h"
#include "Class/Home/AppStore/AppStoreRequests.h"

#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/Foundation/Log.h"
#include "Platform/UI/Controllers/NavigationController.h"

void APPGameViewController::viewDidLoad()
{
    auto table = tableView();
    table->setBackgroundColor(appscreen::kBackgroundGrey);
    navbar::setBackAndTitle(*this, "热门", &APPGameViewController::back);
    // The screen's table is its view: it takes the list's frame and look.
    table->setFrame({ 0, 0, 320, table->bounds().height() });
    table->separatorStyle = ui::TableViewCellSeparatorStyle::None;
    testArray = foundation::Json::array();
    setupRefresh();
    getKorvelApp();
}

void APPGameViewController::back()
{
    if (auto navigation = navigationController())
        navigation->popViewController(true);
}

void APPGameViewController::setupRefresh()
{
    m_footer = ui::addRefreshFooter(*tableView(), this, &APPGameViewController::footerRereshing);
    m_header = ui::addRefreshHeader(*tableView(), this, &APPGameViewController::headerRereshing);
}

void APPGameViewController::headerRereshing()
{
    foundation::log("lastdic = " + (testArray.empty() ? std::string("(null)") : testArray.back().dump()));
    getKorvelApp();
}

void APPGameViewController::footerRereshing()
{
    headerRereshing();
}

void APPGameViewController::getKorvelApp()
{
    auto hud = ui::ProgressHUD::showHUDAddedTo(*tableView(), true);
    minId = appstore::kFirstPageMinId;
    // The bound form, carrying the HUD that this request ends.
    ApiRequest::post(appstore::listAction(appstore::kHotApps, minId), *this, &APPGameViewController::appsDidReply, hud);
}

void APPGameViewController::appsDidReply(const ui::ProgressHUDPtr& hud, const ApiReply& reply)
{
    if (!reply.isFailure()) {
        // A missing reply empties the list, and the table follows it.
        testArray = reply.list();
        array = reply.records<listApp>();
        tableView()->reloadData();
    }
    hud->hide(true);
    appscreen::endRefreshing(m_header, m_footer);
}

int APPGameViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(array.size());
}

double APPGameViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr APPGameViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    static const auto look = AppRowLook::numbered({ 10, 5, 50, 50 }, { 80, 5, 200, 50 }, 15, { 80, 50 });
    return AppRow::build(*array.at(static_cast<size_t>(indexPath.row)), look);
}

void APPGameViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (const auto* row = itemAt(array, indexPath.row))
        AppStoreLink::openPage((*row)->appid);
}

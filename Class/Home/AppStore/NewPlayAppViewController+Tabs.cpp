// The four tabs of app lists: loading a tab, its reply, pull to refresh, and
// the rows with their App Store links.

#include "Class/Home/AppStore/AppListScreen.h"
#include "Class/Home/AppStore/AppRow.h"
#include "Class/Home/AppStore/AppStoreLink.h"
#include "Class/Home/AppStore/AppStoreRequests.h"
#include "Class/Home/AppStore/NewPlayAppViewController.h"

#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/Log.h"

const std::array<NewPlayAppViewController::Tab, 4>& NewPlayAppViewController::tabs()
{
    static const std::array<Tab, 4> table { {
        { "jingxuan@2x", "jingxuan_on@2x", appstore::kGoodApps, "141110" },
        { "paihang@2x", "paihang_on@2x", appstore::kIspApps, "141210" },
        { "fenlei@2x", "fenlei_on@2x", appstore::kClazz2Apps, "141310" },
        { "renmen@2x", "renmen_on@2x", appstore::kHotApps, "141410" },
    } };
    return table;
}

namespace {

// The loaders of tabs 0 to 3: a tab button's tag is its index here.
constexpr std::array kTabLoaders { &NewPlayAppViewController::getjingxuanapp, &NewPlayAppViewController::getKorvelApp,
                                   &NewPlayAppViewController::getfenleiapp, &NewPlayAppViewController::gethotapp };

bool isTab(int tag)
{
    return tag >= 0 && static_cast<std::size_t>(tag) < kTabLoaders.size();
}

} // namespace

void NewPlayAppViewController::segmentAction1(ui::Button& sender)
{
    tagg = sender.tag();
    for (const auto& button : m_tabButtons)
        button->setSelected(button->tag() == sender.tag());
    if (isTab(tagg))
        (this->*kTabLoaders[static_cast<std::size_t>(tagg)])();
}

void NewPlayAppViewController::getjingxuanapp() { loadTab(0); }
void NewPlayAppViewController::getKorvelApp() { loadTab(1); }
void NewPlayAppViewController::getfenleiapp() { loadTab(2); }
void NewPlayAppViewController::gethotapp() { loadTab(3); }

void NewPlayAppViewController::loadTab(int tab)
{
    auto hud = ui::ProgressHUD::showHUDAddedTo(*view(), true);
    minId = appstore::kFirstPageMinId;
    // The bound form, carrying the tab that asked and the HUD that this request ends.
    ApiRequest::post(appstore::listAction(tabs()[static_cast<size_t>(tab)].action, minId), *this,
                     &NewPlayAppViewController::tabDidReply, tab, hud);
}

void NewPlayAppViewController::tabDidReply(int tab, const ui::ProgressHUDPtr& hud, const ApiReply& reply)
{
    hud->hide(true);
    // A tab that is no longer shown keeps its late reply off the list.
    if (tab != tagg)
        return;
    if (reply.isFailure()) {
        endRefreshing();
        return;
    }
    // An empty reply empties the list: the table never asks for rows that are gone.
    array = reply.records<listApp>();
    tableview1->reloadData();
    endRefreshing();
}

void NewPlayAppViewController::endRefreshing()
{
    appscreen::endRefreshing(m_header, m_footer);
}

void NewPlayAppViewController::setupRefresh()
{
    m_footer = ui::addRefreshFooter(*tableview1, this, &NewPlayAppViewController::footerRereshing);
    m_header = ui::addRefreshHeader(*tableview1, this, &NewPlayAppViewController::headerRereshing);
}

void NewPlayAppViewController::headerRereshing()
{
    reloadCurrentTab();
}

void NewPlayAppViewController::footerRereshing()
{
    reloadCurrentTab();
}

void NewPlayAppViewController::reloadCurrentTab()
{
    // The rows are the last reply as it came.
    foundation::log("lastdic = " + lastAppForLog(array));
    // A tag that names no tab reloads the last one.
    const auto tab = isTab(tagg) ? static_cast<std::size_t>(tagg) : kTabLoaders.size() - 1;
    (this->*kTabLoaders[tab])();
}

int NewPlayAppViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(array.size());
}

double NewPlayAppViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr NewPlayAppViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    static const auto look = AppRowLook::xingxing({ 10, 5, 50, 50 }, { 80, 5, 200, 50 }, { 80, 50 }, { 200, 20 });
    const auto& app = *array.at(static_cast<size_t>(indexPath.row));
    auto cell = AppRow::build(app, look);
    AppRow::addDownloadButton(*cell, indexPath.row)
        ->addTarget(this, &NewPlayAppViewController::PushToAppStore, ui::ControlEvents::TouchUpInside);
    return cell;
}

void NewPlayAppViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto* row = itemAt(array, indexPath.row);
    if (!row)
        return;
    const auto& app = **row;
    if (tagg >= 0 && tagg < static_cast<int>(tabs().size())) {
        const std::string code = tabs()[static_cast<size_t>(tagg)].eventCode;
        click(code + app.appid, "3", statisticsTimeNow(), "0", className() + code, "");
    }
    AppStoreLink::openPage(app.appid);
}

void NewPlayAppViewController::PushToAppStore(ui::Button& sender)
{
    if (const auto* row = itemAt(array, sender.tag()))
        AppStoreLink::openPage((*row)->appid);
}

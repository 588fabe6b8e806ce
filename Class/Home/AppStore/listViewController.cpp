/*
 * Shows one category's apps in a list that grows page by page. screenDidLoad builds the hidden
 * list and the empty view, sends the first request, then adds the pull controls. Each pull, from
 * the header or the footer, sends the id of the last page's last app as min_id. appsDidReply
 * appends each page to array, which the rows are drawn from, and switches between the list and the
 * empty view.
 */
#include "Class/Home/AppStore/listViewController.h"

#include "Class/Home/AppStore/AppListScreen.h"
#include "Class/Home/AppStore/AppRow.h"
#include "Class/Home/AppStore/AppStoreLink.h"
#include "Class/Home/AppStore/AppStoreRequests.h"

#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/Foundation/Log.h"

void listViewController::screenDidLoad()
{
    auto root = view();
    const auto bounds = root->bounds();
    root->setBackgroundColor(appscreen::kBackgroundGrey);
    navbar::setBackAndTitle(*this, name, &ScreenBack::back);

    tableview1 = appscreen::makeList(*this, bounds.height() - 64);
    // The list and the empty view both start hidden, until the first reply with apps decides which
    // shows.
    tableview1->setHidden(true);
    root->addSubview(tableview1);

    // The first request uses the first-page key.
    minId = appstore::kFirstPageMinId;
    m_emptyView = ui::make<ui::View>(ui::Rect { 0, 0, bounds.width(), bounds.height() });
    m_emptyView->setBackgroundColor(ui::Color::clear());
    m_emptyView->setHidden(true);
    auto label = ui::make<ui::Label>(ui::Rect { 50, 100, 200, 100 });
    label->setText(kNoData);
    label->setTextColor(ui::Color::black());
    label->setTextAlignment(ui::TextAlignment::Center);
    m_emptyView->addSubview(label);
    root->addSubview(m_emptyView);

    getanquanApp();
    setupRefresh();
}

void listViewController::setupRefresh()
{
    m_footer = ui::addRefreshFooter(*tableview1, this, &listViewController::footerRereshing);
    m_header = ui::addRefreshHeader(*tableview1, this, &listViewController::headerRereshing);
}

void listViewController::headerRereshing()
{
    // A header pull does the same as a footer pull: it appends the next page rather than reloading
    // from the start.
    pull();
}

void listViewController::footerRereshing()
{
    pull();
}

void listViewController::pull()
{
    foundation::log("lastdic = " + lastAppForLog(testArray));
    // After an empty or missing reply the last page's key stays, so the list can still grow.
    if (!testArray.empty())
        minId = testArray.back()->id;
    getanquanApp();
}

void listViewController::getanquanApp()
{
    auto hud = ui::ProgressHUD::showHUDAddedTo(*view(), true);
    // The bound form, carrying the HUD that this request ends.
    ApiRequest::post(appstore::action(appstore::kAppsByClazz, { { "clazz_id", id1 }, { "min_id", std::to_string(minId) } }),
                     *this, &listViewController::appsDidReply, hud);
}

void listViewController::appsDidReply(const ui::ProgressHUDPtr& hud, const ApiReply& reply)
{
    if (reply.isList() || reply.isObject()) {
        // testArray holds only this reply's page and is replaced each time. array keeps every
        // page, appended as it comes, with no check against apps already held.
        testArray = reply.records<listApp>();
        array.insert(array.end(), testArray.begin(), testArray.end());
        tableview1->reloadData();
        foundation::log("11111   ---->>>>" + std::to_string(array.size()));
        // The empty view shows only while no app has been received across all pages.
        m_emptyView->setHidden(!array.empty());
        tableview1->setHidden(array.empty());
    } else if (reply.isEmpty()) {
        testArray.clear();
    }
    // The HUD and both refresh controls end on every reply, whatever its kind.
    hud->hide(true);
    appscreen::endRefreshing(m_header, m_footer);
}

int listViewController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(array.size());
}

double listViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr listViewController::cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath)
{
    // The row look is made once and shared by every row.
    static const auto look = AppRowLook::numbered({ 10, 5, 60, 60 }, { 80, 5, 200, 40 }, 20, { 80, 50 });
    // at() throws if the row is past the end of array.
    return AppRow::build(*array.at(static_cast<size_t>(indexPath.row)), look);
}

void listViewController::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    // The row is deselected first, even when no page opens.
    tableView.deselectRowAtIndexPath(indexPath, true);
    // Only a row that itemAt finds opens its app's page, by its appid.
    if (const auto* row = itemAt(array, indexPath.row))
        AppStoreLink::openPage((*row)->appid);
}

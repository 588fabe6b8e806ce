#pragma once
// The hot apps as a list screen: always the first page of
// AppStore/getHotIosApps, loaded again by either pull, a row opening the
// app's store page. Two screens show it on different screen bases (one
// records page visits, one is the platform's table screen); each names its
// list, the view its HUD covers, its row height and its row's look.

#include "Class/Core/Requests/ApiReply.h"
#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Home/AppStore/AppListScreen.h"
#include "Class/Home/AppStore/AppRow.h"
#include "Class/Home/AppStore/AppStoreLink.h"
#include "Class/Home/AppStore/AppStoreRequests.h"
#include "Class/Home/AppStore/listApp.h"

#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

// ScreenBase is the screen's base class; Roles are the roles it does not
// already take (the table's, the bar's back action).
template<class ScreenBase, class... Roles>
class HotAppsScreen : public ScreenBase, public Roles... {
public:
    std::string name; // not shown
    long long minId { 0 };
    std::vector<listAppPtr> array;

    void setupRefresh()
    {
        m_footer = ui::addRefreshFooter(*appList(), this, &HotAppsScreen::footerRereshing);
        m_header = ui::addRefreshHeader(*appList(), this, &HotAppsScreen::headerRereshing);
    }

    virtual void headerRereshing() { getKorvelApp(); }
    void footerRereshing() { headerRereshing(); }

    void getKorvelApp()
    {
        auto hud = ui::ProgressHUD::showHUDAddedTo(hudHost(), true);
        minId = appstore::kFirstPageMinId;
        // The bound form, carrying the HUD that this request ends.
        ApiRequest::post(appstore::listAction(appstore::kHotApps, minId), *this, &HotAppsScreen::appsDidReply, hud);
    }

    void appsDidReply(const ui::ProgressHUDPtr& hud, const ApiReply& reply)
    {
        if (!reply.isFailure()) {
            // A missing reply empties the list, and the table follows it.
            array = reply.records<listApp>();
            appList()->reloadData();
        }
        hud->hide(true);
        appscreen::endRefreshing(m_header, m_footer);
    }

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(array.size()); }

    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override { return rowHeight(); }

    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) override
    {
        return AppRow::build(*array.at(static_cast<size_t>(indexPath.row)), rowLook());
    }

    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override
    {
        tableView.deselectRowAtIndexPath(indexPath, true);
        if (const auto* row = itemAt(array, indexPath.row))
            AppStoreLink::openPage((*row)->appid);
    }

    const std::shared_ptr<ui::RefreshHeader>& refreshHeader() const { return m_header; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

protected:
    virtual std::shared_ptr<ui::TableView> appList() = 0;
    virtual ui::View& hudHost() = 0;
    virtual double rowHeight() const = 0;
    virtual const AppRowLook& rowLook() const = 0;

private:
    std::shared_ptr<ui::RefreshHeader> m_header;
    std::shared_ptr<ui::RefreshFooter> m_footer;
};

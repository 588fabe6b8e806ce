#pragma once
// The paged market lists (a category's items, the student's own items): a
// table of item cells with a load-more footer, each page shown in place of
// the list (MarketPaging). Each request shows the HUD "加载中..."; a reply
// list replaces the list, a completion without a reply empties it with the
// server-timeout alert, a transport failure keeps it with the market's
// network alert. The HUD and the footer end with every request.

#include "Class/Market/MarketPaging.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/Foundation/Timer.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/TableViewController.h"

#include <memory>

class MarketPagedList : public ui::TableViewController {
public:
    MarketPagedList() : ui::TableViewController(ui::TableViewStyle::Plain) {}

    void viewDidLoad() override;

    // The footer's action.
    void loadMore();

    const std::vector<MarketItemPtr>& dataArray() const { return m_paging.dataArray(); }
    long long minId() const { return m_paging.minId(); }
    const ui::ProgressHUDPtr& progressHUD() const { return m_hud; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    // The screen's title and when its first page is asked for.
    virtual void listDidLoad() = 0;
    // The request of one page, asking with minId.
    virtual ApiAction pageAction(long long minId) const = 0;
    void requestPage(bool loadMore);
    // The first request a little later, never once the screen is gone.
    void requestFirstPageAfter(double seconds);

private:
    void pageDidReply(const ApiReply& reply);

    MarketPaging m_paging;
    ui::ProgressHUDPtr m_hud;
    std::shared_ptr<ui::RefreshFooter> m_footer;
    foundation::TimerToken m_firstRequest;
};

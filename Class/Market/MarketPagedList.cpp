/*
 * Runs the paged table. viewDidLoad adds the HUD and the load-more footer, then lets the subclass
 * set its title and start the first request. Every request goes through requestPage, which shows
 * the HUD, takes the key from MarketPaging and posts the subclass's pageAction. pageDidReply hides
 * the HUD, ends the footer, passes any list to the paging and reloads. Whether the HUD is showing
 * also tells loadMore that a request is on its way.
 */
#include "Class/Market/MarketPagedList.h"

#include "Class/Market/MarketLists.h"
#include "Class/Market/StrollMarketCell.h"

#include "Platform/Foundation/RunLoop.h"

void MarketPagedList::viewDidLoad()
{
    MarketLists::keepClearOfBars(*this);
    auto table = tableView();
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    m_hud = MarketLists::addHUD(*table);
    m_footer = ui::addRefreshFooter(*table, this, &MarketPagedList::loadMore);
    // This comes last, so the subclass's first request finds the HUD and footer in place.
    listDidLoad();
}

void MarketPagedList::requestFirstPageAfter(double seconds)
{
    MarketPagedList* self = this; // the token dies with the screen, so the timer never outlives it
    m_firstRequest = foundation::TimerToken(foundation::RunLoop::main().after(seconds, [self] { self->requestPage(false); }));
}

void MarketPagedList::loadMore()
{
    // One page at a time: a pull while a page is on its way would ask from a list about to change.
    if (m_hud->isShowing()) {
        // The footer is ended anyway, or it would stay in its refreshing state.
        m_footer->endRefreshing();
        return;
    }
    requestPage(true);
}

void MarketPagedList::requestPage(bool loadMore)
{
    MarketLists::showHUD(*m_hud, MarketLists::kLoadingText);
    // beginRequest both returns the key and records whether this is a load-more, which showPage
    // needs when the reply comes.
    ApiRequest::postWeak(pageAction(m_paging.beginRequest(loadMore)), *this, &MarketPagedList::pageDidReply);
}

void MarketPagedList::pageDidReply(const ApiReply& reply)
{
    m_hud->hide(true);
    m_footer->endRefreshing();
    // An empty reply clears the list first. The check below then decides whether a page replaces
    // it.
    if (reply.isEmpty())
        m_paging.clear();
    // Only a list reply that passes the check reaches the paging. A failure shows the network
    // alert and leaves the items as they were.
    if (reply.check({ .onFailure = MarketLists::networkAlert() }) && reply.isList())
        m_paging.showPage(reply.records<MarketItem>());
    tableView()->reloadData();
}

int MarketPagedList::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(dataArray().size());
}

ui::TableViewCellPtr MarketPagedList::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    return MarketLists::cell(tableView, dataArray(), indexPath);
}

double MarketPagedList::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return StrollMarketCell::kRowHeight;
}

void MarketPagedList::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    MarketLists::openItem(*this, dataArray(), indexPath.row);
}

/*
 * Builds a news tab: a fixed-size banner carousel on top and the news table below it, both filled
 * by requests made as the view loads. Either pull reloads the whole list and logs the last item as
 * it came. A tap on a banner item or a news row opens its url on the pager from perSVC, which is
 * null unless setPerSVC was called.
 */
#include "Class/Campus/SchoolNewsTab.h"

#include "Class/Campus/CampusNavigation.h"
#include "Class/Campus/SchoolTableViewCell.h"

#include "Class/Core/Helpers/ItemAt.h"

#include "Platform/Foundation/Log.h"

void SchoolNewsTab::screenDidLoad()
{
    auto root = view();
    root->setBackgroundColor(ui::Color::rgb255(242, 242, 242));
    // The banner list is emptied before loadImages, because the banner reply appends to it.
    m_bannerImagesName.clear();

    // The same width on every screen.
    m_scrollView = ui::make<schoolcyScrollview>(ui::Rect { 0, 0, kBannerWidth, kBannerHeight });
    m_scrollView->setDelegate(this);
    root->addSubview(m_scrollView);

    m_DataArray.clear();
    loadImages();
    getDataList();

    const auto bounds = root->bounds();
    m_MessageTableView = ui::make<ui::TableView>(ui::Rect { 0, kBannerHeight, bounds.width(), bounds.height() - 246 });
    m_MessageTableView->setDataSource(this);
    m_MessageTableView->setDelegate(this);
    m_MessageTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    root->addSubview(m_MessageTableView);

    setupRefresh();
}

void SchoolNewsTab::setupRefresh()
{
    // Both controls attach to the table, so they are made after it. newsDidReply stops both on
    // each reply.
    m_footer = ui::addRefreshFooter(*m_MessageTableView, this, &SchoolNewsTab::footerRereshing);
    m_header = ui::addRefreshHeader(*m_MessageTableView, this, &SchoolNewsTab::headerRereshing);
}

void SchoolNewsTab::headerRereshing()
{
    // Nothing is cleared first: a successful reply replaces m_DataArray whole.
    foundation::log("lastdic = " + lastNewsForLog());
    getDataList();
}

void SchoolNewsTab::footerRereshing()
{
    // The news does not page: a pull-up reloads the same list.
    foundation::log("lastdic = " + lastNewsForLog());
    getDataList();
}

std::string SchoolNewsTab::lastNewsForLog() const
{
    // With no news, the log shows "(null)".
    return m_DataArray.empty() ? std::string("(null)") : m_DataArray.back()->asReceived;
}

void SchoolNewsTab::SchoolcycleScrollView(schoolcyScrollview&, int didSelectImageView)
{
    // The banner replies are kept as a list of lists, and only the first is read. A tap indexes
    // into that first reply, and an index outside it does nothing.
    const auto* items = itemAt(m_bannerImagesName, 0);
    const auto* banner = items ? itemAt(*items, didSelectImageView) : nullptr;
    if (!banner)
        return;
    // The banner page opens with an empty title.
    campus::openWebPage(perSVC().get(), "", banner->url);
}

int SchoolNewsTab::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(m_DataArray.size());
}

double SchoolNewsTab::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return SchoolTableViewCell::kHeight;
}

ui::TableViewCellPtr SchoolNewsTab::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = SchoolTableViewCell::setCellWithTableView(tableView);
    const auto* news = itemAt(m_DataArray, indexPath.row);
    cell->fillWithNews(news ? **news : SchoolNews());
    return cell;
}

void SchoolNewsTab::didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    tableView.deselectRowAtIndexPath(indexPath, true);
    const auto* news = itemAt(m_DataArray, indexPath.row);
    if (!news)
        return;
    const auto& url = (*news)->url;
    // A news item without a url logs "(null)" and still opens, with the url unset.
    foundation::log("html.url====" + url.value_or("(null)"));
    campus::openWebPage(perSVC().get(), (*news)->title, url);
}

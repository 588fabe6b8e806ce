/*
 * Shows the school news as cards in a table and pages them. Loading the view starts the header
 * refresh, whose handler clears the list and asks for the newest page; a pull-up asks from the
 * pagingId of the last card. getSchoolNews posts the profile's school, college, specialty and
 * class ids with the cursor. newsDidReply appends the reply, redraws, and stops whichever refresh
 * asked. The controller is each card's delegate, and a tap on a card opens its url.
 */
#include "Class/Campus/SchoolNewsDetailController.h"

#include "Class/Campus/CampusNavigation.h"
#include "Class/Campus/SchoolNewsDetailCell.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/UserDefaults.h"

namespace {

// The profile's id under key, "0" when it has none.
std::string profileIdOrZero(const char* key)
{
    // A key absent from the defaults gives "0". A present one is sent as stored, even when it is
    // empty.
    return foundation::UserDefaults::standard().stringForKeyIfPresent(key).value_or("0");
}

} // namespace

void SchoolNewsDetailController::viewDidLoad()
{
    m_dataArray.clear();
    auto table = tableView();
    table->setBackgroundColor(ui::Color::rgb255(223, 223, 223));
    table->setTableFooterView(ui::make<ui::View>());
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // Rows cannot be selected, so a tap is handled only by the card's button.
    table->setAllowsSelection(false);
    minId = kFirstPageMinId;
    setTitle(kTitle);
    m_header = ui::addRefreshHeader(*table, this, &SchoolNewsDetailController::headerRereshing);
    m_footer = ui::addRefreshFooter(*table, this, &SchoolNewsDetailController::footerRereshing);
    // viewDidLoad makes no request itself. The first page is asked for by headerRereshing, the
    // header's refresh action.
    m_header->beginRefreshing();
}

void SchoolNewsDetailController::headerRereshing()
{
    // The table is not redrawn here, so the old cards stay on screen until the reply's reload.
    m_dataArray.clear();
    minId = kFirstPageMinId;
    getSchoolNews(PullDown);
}

void SchoolNewsDetailController::footerRereshing()
{
    // After cards with pagingId 90, 85 and 80, a pull-up sends min_id=80. With no cards it sends
    // 0.
    minId = m_dataArray.empty() ? 0 : m_dataArray.back()->pagingId;
    getSchoolNews(PullUp);
}

void SchoolNewsDetailController::getSchoolNews(int asker)
{
    // Only type is listed in signs; the ids and the cursor are sent outside it. type is always "0"
    // here.
    const ApiAction action {
        .path = "School/getNewsList1",
        .fields = { { "school_id", StudentProfile::schoolId("0") },
                    { "college_id", profileIdOrZero("college_id") },
                    { "specialty_id", profileIdOrZero("specialty_id") },
                    { "clazz_id", profileIdOrZero("clazz_id") },
                    { "min_id", std::to_string(minId) },
                    { "type", "0" } },
        .signs = { "type" },
    };
    ApiRequest::post(action, *this, &SchoolNewsDetailController::newsDidReply, asker);
}

void SchoolNewsDetailController::newsDidReply(int asker, const ApiReply& reply)
{
    // A reply that passes the check has its records appended after the current cards. A failed
    // reply that is empty clears the list, and any other failure keeps the list.
    if (reply.check({ .onFailure = StandardAlerts::networkFailure() })) {
        // An error object adds nothing.
        for (auto& news : reply.records<SchoolNews>())
            m_dataArray.push_back(std::move(news));
    } else if (reply.isEmpty()) {
        m_dataArray.clear();
    }
    tableView()->reloadData();
    // The refresh that asked stops turning whatever came.
    if (asker == PullDown)
        m_header->endRefreshing();
    else
        m_footer->endRefreshing();
}

int SchoolNewsDetailController::numberOfRowsInSection(ui::TableView&, int)
{
    return static_cast<int>(m_dataArray.size());
}

double SchoolNewsDetailController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return kRowHeight;
}

ui::TableViewCellPtr SchoolNewsDetailController::cellForRowAtIndexPath(ui::TableView& tableView,
                                                                       const ui::IndexPath& indexPath)
{
    auto cell = SchoolNewsDetailCell::settingCellWithTableView(tableView);
    const auto* news = itemAt(m_dataArray, indexPath.row);
    // An index past the data fills the card from an empty item.
    cell->setDict(news ? **news : SchoolNews());
    cell->setIndexPath(indexPath);
    // The cell's delegate reference is weak, so the cells do not keep the controller alive.
    cell->delegate = this;
    return cell;
}

void SchoolNewsDetailController::SchoolNewsDetailCellClickWithIndexPath(const ui::IndexPath& indexPath)
{
    // The card's own title is not used: every page opens under kPageTitle. A url that is unset is
    // passed on unset.
    if (const auto* news = itemAt(m_dataArray, indexPath.row))
        campus::openWebPage(this, kPageTitle, (*news)->url);
}

// The two activity lists: their request, their replies and the rows that show them.

#include "Class/Home/Activities/ActivityViewController.h"

#include "Class/Home/Activities/actiTableViewCell.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/UI/Controls/ProgressHUD.h"

// Only school_id is listed among the fields to sign. "0" is passed to schoolId as its fallback
// value.
ApiAction ActivityViewController::listAction(int type)
{
    return {
        .path = "Huodong/getHuodong3",
        .fields = { { "school_id", StudentProfile::schoolId("0") }, { "type", std::to_string(type) } },
        .signs = { "school_id" },
    };
}

std::shared_ptr<net::HttpTask> ActivityViewController::getActivityList()
{
    return requestList(kYouthBrandType);
}

std::shared_ptr<net::HttpTask> ActivityViewController::getActivityList1()
{
    return requestList(kCampusType);
}

// The reply handler is chosen by type. kCampusType replies to the campus handler, and every other
// type replies to the youth-brand handler. Each request shows its own HUD.
std::shared_ptr<net::HttpTask> ActivityViewController::requestList(int type)
{
    showHUD();
    if (type == kCampusType)
        return ApiRequest::post(listAction(type), *this, &ActivityViewController::campusListDidReply);
    return ApiRequest::post(listAction(type), *this, &ActivityViewController::youthBrandListDidReply);
}

void ActivityViewController::youthBrandListDidReply(const ApiReply& reply)
{
    listDidReply(reply, kYouthBrandType);
}

void ActivityViewController::campusListDidReply(const ApiReply& reply)
{
    listDidReply(reply, kCampusType);
}

void ActivityViewController::listDidReply(const ApiReply& reply, int type)
{
    // A reply changes only the list of the tab that asked, so a campus reply
    // never blanks the youth-brand tab (or the other way round).
    auto& list = type == kCampusType ? messArray1 : messArray;
    // A failed check leaves both lists as they were. A reply that passes but is not a list empties
    // the youth-brand list but keeps the campus list.
    if (reply.check()) {
        if (reply.isList())
            list = reply.records<sctivity>();
        else if (type == kYouthBrandType)
            list.clear();
    }
    // The end of a request runs on every reply, so the HUD and the pull-to-refresh spinners stop
    // even when the check fails.
    endRequest();
}

void ActivityViewController::endRequest()
{
    hideHUD();
    activityList->reloadData();
    // Both refresh controls are null-checked because they exist only after setupRefresh.
    if (m_footer)
        m_footer->endRefreshing();
    if (m_header)
        m_header->endRefreshing();
}

int ActivityViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // The row count follows the list of the selected tab, so it changes whenever that tab or its
    // list changes.
    return static_cast<int>(currentList().size());
}

double ActivityViewController::heightForHeaderInSection(ui::TableView&, int)
{
    return 5;
}

double ActivityViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return actiTableViewCell::kRowHeight;
}

ui::TableViewCellPtr ActivityViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath)
{
    auto cell = actiTableViewCell::setCellWithTableView(tableView);
    // A row beyond the current list gets an unfilled cell. The row index and this controller are
    // handed to the cell along with the activity.
    if (const auto* activity = itemAt(currentList(), indexPath.row))
        cell->fillWithActivity(**activity, indexPath.row, ui::WeakRef<actiTableViewCellDelegate>(this));
    return cell;
}

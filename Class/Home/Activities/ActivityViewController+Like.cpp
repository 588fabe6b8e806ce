// The like button of a row: Huodong/getPraise, then the tab's list again.

#include "Class/Home/Activities/ActivityViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Widgets/StandardAlerts.h"

#include "Platform/Foundation/UserDefaults.h"

ApiAction ActivityViewController::praiseAction(const sctivity& activity)
{
    const auto studentId = foundation::UserDefaults::standard().stringForKeyIfPresent("id").value_or("0");
    // The server signs nothing of a like but the timestamp.
    return {
        .path = "Huodong/getPraise",
        .fields = { { "huodong_id", std::to_string(activity.huodong_id) }, { "student_id", studentId } },
    };
}

void ActivityViewController::actiTableViewCellButtonDidClick(ui::Button& sender)
{
    const auto* activity = itemAt(currentList(), sender.tag());
    if (!activity)
        return; // a button of a list that has been replaced
    m_likedRow = sender.tag();
    showHUD();
    ApiRequest::post(praiseAction(**activity), *this, &ActivityViewController::praiseDidReply);
}

void ActivityViewController::praiseDidReply(const ApiReply& reply)
{
    hideHUD();
    if (!reply.check())
        return;
    if (reply.isObject())
        StandardAlerts::showPrompt(kAlreadyLiked);
    tag == kCampusTab ? getActivityList1() : getActivityList();
    if (m_likedRow >= 0 && m_likedRow < activityList->numberOfRowsInSection(0))
        activityList->reloadRowsAtIndexPaths({ ui::IndexPath::forRow(m_likedRow, 0) }, ui::TableViewRowAnimation::None);
}

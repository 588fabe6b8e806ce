// The notice rows below the tiles.

#include "Class/Home/Controller/HomeViewController.h"

#include "Class/Core/ApiReply.h"
#include "Class/Core/StandardAlerts.h"

#include <algorithm>

void HomeViewController::dataListDidReply(const ApiReply& reply)
{
    // A failed request does nothing, and an empty reply shows the timeout alert. No other reply is
    // read.
    if (reply.isFailure())
        return;
    if (reply.isEmpty()) {
        StandardAlerts::showServerTimeout();
        return;
    }
}

int HomeViewController::numberOfRowsInSection(ui::TableView&, int)
{
    // At most kMaxNoticeRows rows show, however many notices infoArray holds.
    return static_cast<int>(std::min(infoArray.size(), kMaxNoticeRows));
}

ui::TableViewCellPtr HomeViewController::cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath&)
{
    // Rows reuse cells under "Cell" and make a new one only when none is free. Nothing is filled
    // into them.
    auto cell = tableView.dequeueReusableCellWithIdentifier("Cell");
    return cell ? cell : ui::make<ui::TableViewCell>(ui::TableViewCellStyle::Default, "Cell");
}

double HomeViewController::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&)
{
    return 170;
}

// These tap handlers do nothing.
void HomeViewController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) {}
void HomeViewController::BottomNoticeCellDidClick(ui::Button&) {}
void HomeViewController::click(ui::ImageView&, const ui::IndexPath&) {}
void HomeViewController::hideImageView() {}

/*
 * Sets up the activity screen. It builds the two-tab segmented control and the activity table,
 * sends the usage beacon for a signed-in student, fetches the youth-brand list and adds
 * pull-to-refresh. The tab index is kept in tag, and the refresh handlers and the other files use
 * it to choose which list to fetch.
 */
#include "Class/Home/Activities/ActivityViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/Media/Image.h"
#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Controls/ProgressHUD.h"

void ActivityViewController::screenDidLoad()
{
    view()->setBackgroundColor(ui::Color::white());
    buildNavigationBar();

    // Both lists start empty, so the table shows no rows until the first reply.
    messArray.clear();
    messArray1.clear();

    const double width = view()->bounds().width();
    const double height = view()->bounds().height();
    m_segment = ui::make<ui::SegmentedControl>(std::vector<std::string> { kYouthBrandTitle, kCampusTitle });
    m_segment->setFrame({ 10, 10, width - 20, 40 });
    m_segment->setSelectedSegmentIndex(kYouthBrandTab);
    m_segment->setTintColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    m_segment->addTarget(this, &ActivityViewController::segmentAction1, ui::ControlEvents::ValueChanged);
    view()->addSubview(m_segment);

    // The table starts below the segmented control at 60 and leaves 64 free at the bottom.
    activityList = ui::make<ui::TableView>(ui::Rect { 0, 60, width, height - 124 });
    activityList->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    activityList->setDataSource(this);
    activityList->setDelegate(this);
    view()->addSubview(activityList);

    if (StudentProfile::isSignedIn())
        getdata();
    // The first fetch is always the youth-brand list, matching the initially selected segment.
    getActivityList();
    setupRefresh();
}

void ActivityViewController::buildNavigationBar()
{
    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);
}

void ActivityViewController::setupRefresh()
{
    // Both the header and the footer refetch the whole list of the current tab, and no page number
    // is sent.
    m_footer = ui::addRefreshFooter(*activityList, this, &ActivityViewController::footerRereshing1);
    m_header = ui::addRefreshHeader(*activityList, this, &ActivityViewController::headerRereshing1);
}

void ActivityViewController::headerRereshing1()
{
    tag == kCampusTab ? getActivityList1() : getActivityList();
}

void ActivityViewController::footerRereshing1()
{
    tag == kCampusTab ? getActivityList1() : getActivityList();
}

void ActivityViewController::segmentAction1(ui::SegmentedControl& sender)
{
    // Only the two known tab indices fetch anything, but tag stores whatever index the control
    // reports.
    tag = sender.selectedSegmentIndex();
    if (tag == kCampusTab)
        getActivityList1();
    else if (tag == kYouthBrandTab)
        getActivityList();
}

void ActivityViewController::getdata()
{
    UsageBeacon::send(kUsageBeaconType);
}

void ActivityViewController::showHUD()
{
    // The HUD shows with an empty label. hideHUD removes the HUD of this view.
    auto hud = ui::ProgressHUD::showHUDAddedTo(*view(), true);
    hud->setLabelText("");
}

void ActivityViewController::hideHUD()
{
    ui::ProgressHUD::hideHUDForView(*view(), true);
}

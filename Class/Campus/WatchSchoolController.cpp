/*
 * Builds the campus tab: a grey background, a loading indicator, the ad carousel and the
 * scrollable button grid, then starts the ads request. It observes kMyNotificationCenter for as
 * long as the token is held, fetching the student record again without notifications each time it
 * fires. A carousel tap looks up the tapped item in the first stored banner list and opens its
 * address on the pager.
 */
#include "Class/Campus/WatchSchoolController.h"

#include "Class/Campus/CampusNavigation.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ItemAt.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Accounts/StudentProfile.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"

void WatchSchoolController::screenDidLoad()
{
    auto root = view();
    root->setBackgroundColor(ui::Color::rgb255(242, 242, 242));

    m_activityView = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorViewStyle::Gray);
    m_activityView->setFrame({ 150, 30, 20, 20 });
    root->addSubview(m_activityView);

    // Not seen while the tab sits inside the pager.
    navbar::setBackAndTitleInOneView(*this, "爱校园", &ScreenBack::back);

    m_scrollView = ui::make<CycleScrollView>(ui::Rect { 0, 0, kContentWidth, 138 });
    m_scrollView->setDelegate(this);
    root->addSubview(m_scrollView);
    // Starts empty so the first ads reply becomes element 0, the one cycleScrollView reads.
    m_bannerImagesName.clear();

    const double screenHeight = ui::Screen::main().size.height;
    // The grid starts 2 points under the 138-point carousel. On a 568-point screen it is 388 high,
    // less than its 400-point content, so it scrolls.
    m_buttonsView = ui::make<ui::ScrollView>(ui::Rect { 0, 140, kContentWidth, screenHeight - 180 });
    m_buttonsView->setContentSize({ kContentWidth, 400 });
    setupButton(*m_buttonsView);
    root->addSubview(m_buttonsView);
    // The indicator turns above the carousel.
    root->bringSubviewToFront(m_activityView.get());

    // For as long as the tab exists, on screen or not.
    m_profileSaved = foundation::NotificationCenter::defaultCenter().addObserver(
        weak_from_this(), kMyNotificationCenter, nullptr, [this](const foundation::Notification&) { changeMessage(); });

    // Sent last, once the indicator and carousel its reply uses exist.
    loadImages1();
}

void WatchSchoolController::getherData()
{
    UsageBeacon::send(2);
}

void WatchSchoolController::changeMessage()
{
    getStudentInfo();
}

void WatchSchoolController::getStudentInfo()
{
    // The tab refreshes the stored profile without telling the other screens.
    StudentProfile::getStudentInfo({ .postNotifications = false });
}

void WatchSchoolController::cycleScrollView(CycleScrollView&, int didSelectImageView)
{
    // A null from either itemAt lookup ends the tap without opening anything.
    const auto* items = itemAt(m_bannerImagesName, 0);
    const auto* banner = items ? itemAt(*items, didSelectImageView) : nullptr;
    if (!banner)
        return;
    campus::openWebPage(perSVC().get(), kBannerPageTitle, banner->url);
}

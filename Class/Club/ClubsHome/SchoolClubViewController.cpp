#include "Class/Club/ClubsHome/SchoolClubViewController.h"

#include "Class/Club/Search/ClubSearchViewController.h"

#include "Class/Core/Widgets/BackAndTitleBar.h"
#include "Class/Core/Helpers/ColorHelper.h"
#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Statistics/UsageBeacon.h"

#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"

namespace {

constexpr ui::Color kBackground = ui::Color::rgb255(239, 240, 246);

} // namespace

void SchoolClubViewController::screenDidLoad()
{
    _bannerImagesName.clear();
    view()->setBackgroundColor(kBackground);
    // The views sit below the bar, as on every screen the home screen opens.
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);
    buildNavigationBar();
    buildGrid();

    auto& center = foundation::NotificationCenter::defaultCenter();
    m_profileObserver = center.addObserver(weak_from_this(), kMyNotificationCenter, nullptr,
                                           [this](const foundation::Notification&) { changeMessage(); });
    comArray.clear();
    idArray.clear();

    buildBannerAndSegments();

    getBanner();
    getclubMessage();
    getherData();
}

void SchoolClubViewController::buildNavigationBar()
{
    navbar::setBackAndTitle(*this, kTitle, &ScreenBack::back);

    auto searchButton = navbar::barButton("ic_menu_search");
    searchButton->addTarget(this, &SchoolClubViewController::searchBut, ui::ControlEvents::TouchUpInside);
    navigationItem().setRightBarButtonItem(std::make_shared<ui::BarButtonItem>(searchButton));
}

void SchoolClubViewController::buildGrid()
{
    const double width = view()->bounds().width();
    const double height = view()->bounds().height();
    const ui::Rect gridFrame { 0, 188, width, height - 252 };

    communityTableview = ui::make<ui::TableView>(gridFrame);
    communityTableview->setDataSource(this);
    communityTableview->setDelegate(this);
    communityTableview->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    communityTableview->setBackgroundColor(kBackground);
    view()->addSubview(communityTableview);

    NuView = ui::make<ui::View>(gridFrame);
    NuView->setBackgroundColor(ui::Color::white());
    NuView->setHidden(true);
    auto emptyLabel = ui::make<ui::Label>(ui::Rect { 50, 40, 220, 50 });
    emptyLabel->setText(kEmptyText);
    emptyLabel->setTextColor(ui::Color::lightGray());
    emptyLabel->setNumberOfLines(2);
    emptyLabel->setTextAlignment(ui::TextAlignment::Left);
    emptyLabel->setFont(ui::Font::systemFont(15));
    NuView->addSubview(emptyLabel);
    view()->addSubview(NuView);
}

void SchoolClubViewController::buildBannerAndSegments()
{
    const double width = view()->bounds().width();
    _topScrollView = ui::make<CycleScrollView>(ui::Rect { 0, 0, width, CycleScrollView::kScrollHeight });
    _topScrollView->setDelegate(this);
    view()->addSubview(_topScrollView);

    segmentController = ui::make<ui::SegmentedControl>(std::vector<std::string>(kSegmentTitles.begin(), kSegmentTitles.end()));
    segmentController->setFrame({ 10, 148, width - 20, 30 });
    segmentController->setSelectedSegmentIndex(0);
    segmentController->setTintColor(ColorHelper::colorWithARGBString(ColorHelper::kThemeColor));
    segmentController->addTarget(this, &SchoolClubViewController::segmentAction1, ui::ControlEvents::ValueChanged);
    view()->addSubview(segmentController);
}

void SchoolClubViewController::getherData()
{
    UsageBeacon::send(kUsageBeaconType);
}

void SchoolClubViewController::screenWillAppear(bool)
{
    // A club page pushed from here may have joined or quit its club (a quit
    // pops the page at once): the student's own clubs are asked for again on
    // the way back, so the grid never lists a club just left. The other
    // segments do not depend on the membership. At the first appearance the
    // own school's segment is selected, so this adds no request to the load.
    if (segmentController && segmentController->selectedSegmentIndex() == kMyClubsSegment)
        getMyClub();
}

void SchoolClubViewController::changeMessage()
{
    segmentAction1(*segmentController);
    getBanner();
}

void SchoolClubViewController::searchBut()
{
    if (auto navigation = navigationController())
        navigation->pushViewController(std::make_shared<ClubSearchViewController>(), true);
}

/*
 * Builds the home screen and connects it to the rest of the app. screenDidLoad creates the notice
 * table, the school bar and the header, then sends the notices and banner requests, subscribes to
 * the sign-in and profile notifications and starts the device-record upload timer. Each of those
 * notifications re-reads the school name and reloads the logo and the notices; the profile one
 * also reloads the banner. A full-screen guide picture covers the screen, with the introduction
 * above it on first launch, and a tap on the guide brings the navigation bar back. Appearing and
 * disappearing turn the drawer container's swipe gestures on and off, and the bar button toggles
 * the drawer's right side.
 */
#include "Class/Home/HomeScreen/HomeViewController.h"

#include "Class/Home/HomeScreen/ColumnArchive.h"
#include "Class/Home/HomeScreen/DeviceRecordUpload.h"
#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Class/Core/Shell/NotificationNames.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Class/Core/Accounts/StudentProfile.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Services/AdvertisingClient.h"
#include "Platform/UI/Controllers/BarButtonItem.h"
#include "Platform/UI/Views/GestureRecognizer.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"

#include <filesystem>
#include <fstream>

namespace {

const ui::Color kBackgroundColor = ui::Color::rgb255(242, 242, 242);
constexpr double kBarHeight = 64;
constexpr double kIntroFadeSeconds = 2.0;

} // namespace

HomeViewController::HomeViewController() = default;
HomeViewController::~HomeViewController() = default;

// Each call makes a new column with id 13, which btnClick parses to pick its route; it is appended
// after the chosen columns.
ColumnItemModelPtr HomeViewController::moreColumn()
{
    return std::make_shared<ColumnItemModel>("13", "", "moreLM");
}

void HomeViewController::screenDidLoad()
{
    auto root = view();
    root->setBackgroundColor(kBackgroundColor);
    // The lists start empty, so the table and the carousel show nothing until the first replies
    // arrive.
    infoArray.clear();
    m_bannerList.clear();
    _bannerImagesName.clear();

    // The device-record upload's own connection; a file is made first so the
    // open never creates a database in a half-written place.
    const auto databasePath = StatisticsDatabase::defaultPath();
    // exists reports failure through error instead of throwing; a failed check counts as absent,
    // and the file is created.
    std::error_code error;
    if (!std::filesystem::exists(databasePath, error))
        std::ofstream(databasePath).close();
    _db = std::make_shared<DeviceRecordUpload>();

    auto& advertising = services::AdvertisingClient::shared();
    // Both ad callbacks only log that the ad was closed.
    advertising.showInterstitial([] { foundation::log("普通插屏广告已退出"); });
    advertising.showFullScreenInterstitial([] { foundation::log("全屏插屏已关闭"); });

    setEdgesForExtendedLayout(ui::RectEdge::None);
    if (auto navigation = navigationController())
        navigation->navigationBar().setTranslucent(false);

    // The saved columns, seeded with defaults when none are saved, then the more column as the
    // last tile.
    schoolMenuArray = ColumnArchive::selectedColumnsSeedingDefaults();
    schoolMenuArray.push_back(moreColumn());

    // The table is built first because creatHeaderView installs its header into it.
    buildNoticeTable();
    buildNavigationBar();
    getDataList();
    creatHeaderView();
    // The banner request follows creatHeaderView because its reply fills the carousel made there.
    getBannerImage();
    observeProfileNotifications();
    // The upload gets a shared pointer to this screen, so the screen must already be owned by a
    // shared_ptr when it loads.
    _db->startTimer(shared_from_this());

    const auto bounds = root->bounds();
    imageV = ui::make<ui::ImageView>(media::Image::named("home@2x"));
    imageV->setFrame({ 0, 0, bounds.width(), bounds.height() });
    imageV->setUserInteractionEnabled(true);
    imageV->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &HomeViewController::touch));
    // Added last, the guide picture lies over the table and takes taps until touch hides it.
    root->addSubview(imageV);

    // The current build number is saved under the key vierson on every load.
    foundation::UserDefaults::standard().setObject(kBuildNumber, "vierson");
    // Runs after imageV exists, because it shows or hides it.
    showIntroductionIfFirstLaunch();
}

void HomeViewController::buildNoticeTable()
{
    const auto bounds = view()->bounds();
    listTableView = ui::make<ui::TableView>(ui::Rect { 0, 0, bounds.width(), bounds.height() - kBarHeight });
    listTableView->setBounces(false);
    listTableView->setShowsVerticalScrollIndicator(false);
    listTableView->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    // A 337-high placeholder header, the height the real header takes with five to eight columns
    // (48 + 289); creatHeaderView replaces it.
    listTableView->setTableHeaderView(ui::make<ui::View>(ui::Rect { 0, 0, bounds.width(), 337 }));
    listTableView->setDelegate(this);
    listTableView->setDataSource(this);
    view()->addSubview(listTableView);
}

void HomeViewController::buildNavigationBar()
{
    auto drawerButton = ui::make<ui::Button>(ui::Rect { 0, 0, 21, 21 });
    drawerButton->setImage(media::Image::named("rightButton"));
    drawerButton->setImage(media::Image::named("rightButton_h"), ui::ControlState::Highlighted);
    drawerButton->addTarget(this, &HomeViewController::rightClick, ui::ControlEvents::TouchUpInside);
    auto spacer = ui::make<ui::View>(ui::Rect { 0, 0, 100, 40 });
    navigationItem().setRightBarButtonItems(
        { std::make_shared<ui::BarButtonItem>(drawerButton), std::make_shared<ui::BarButtonItem>(spacer) });

    auto schoolBar = ui::make<ui::View>(ui::Rect { 0, 0, 230, 40 });
    logo = ui::make<ui::ImageView>(ui::Rect { 0, 5, 30, 30 });
    logo->setImage(media::Image::named("schoolNum"));
    // The school logo is the one control that leads to the personal centre.
    logo->setUserInteractionEnabled(true);
    logo->addGestureRecognizer(std::make_shared<ui::TapGestureRecognizer>(this, &HomeViewController::profileClick));
    schoolBar->addSubview(logo);
    _label = ui::make<ui::Button>(ui::Rect { 30, 5, 200, 30 });
    _label->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::Left);
    // Only a label built while signed out gets the login action; readSchoolName later changes just
    // its title.
    if (StudentProfile::isSignedIn()) {
        _label->setTitle(foundation::UserDefaults::standard().stringForKey("school_name"));
    } else {
        _label->setTitle("请先登录...");
        _label->setTitleColor(ui::Color::white());
        _label->titleLabel()->setFont(ui::Font::systemFont(14));
        _label->addTarget(this, &HomeViewController::login, ui::ControlEvents::TouchUpInside);
    }
    schoolBar->addSubview(_label);
    navigationItem().setLeftBarButtonItem(std::make_shared<ui::BarButtonItem>(schoolBar));
}

void HomeViewController::showIntroductionIfFirstLaunch()
{
    auto navigation = navigationController();
    // With firstLaunch unset or false, the guide is hidden and the bar shown at once; this method
    // never clears the flag.
    if (!foundation::UserDefaults::standard().boolForKey("firstLaunch")) {
        imageV->setHidden(true);
        if (navigation)
            navigation->setNavigationBarHidden(false);
        return;
    }
    imageV->setHidden(false);
    // The three introduction pages cover the view above the guide, which stays visible for the tap
    // that ends it.
    intro = ui::make<ui::IntroView>(view()->bounds(), std::vector<std::string> { "new_user1", "new_user2", "new_user3" });
    intro->showInView(*view(), kIntroFadeSeconds);
    if (navigation)
        navigation->setNavigationBarHidden(true);
}

void HomeViewController::touch()
{
    if (auto navigation = navigationController())
        navigation->setNavigationBarHidden(false);
    imageV->setHidden(true);
}

void HomeViewController::profileClick()
{
    if (!StudentProfile::isSignedIn()) {
        HomeDestinations::openLoginPopup(*this);
        return;
    }
    auto navigation = navigationController();
    auto centre = HomeDestinations::personalCentre();
    if (navigation && centre)
        navigation->pushViewController(centre, true);
}

void HomeViewController::observeProfileNotifications()
{
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Observers are tied to a weak reference to this screen; the lambdas capture this, and the
    // tokens are kept as members.
    const std::weak_ptr<void> owner = weak_from_this();
    m_loginSuccessObserver = center.addObserver(owner, kLoginSuccess, nullptr,
                                                [this](const foundation::Notification&) { loginSuccessNotice(); });
    m_profileSavedObserver = center.addObserver(owner, kMyNotificationCenter, nullptr,
                                                [this](const foundation::Notification&) { changeMessage(); });
}

// A sign-in announces itself before its profile is stored; one the file could
// not take leaves the student signed out, and the header keeps its way in.
void HomeViewController::readSchoolName()
{
    if (!_label)
        return;
    _label->setTitle(StudentProfile::isSignedIn() ? foundation::UserDefaults::standard().stringForKey("school_name")
                                                  : "请先登录...");
}

void HomeViewController::loginSuccessNotice()
{
    // A sign-in reloads the logo and the notices but not the banner.
    readSchoolName();
    getschoolLogo();
    getDataList();
}

void HomeViewController::changeMessage()
{
    // Unlike a sign-in, a saved profile also reloads the banner.
    readSchoolName();
    schoolId = StudentProfile::schoolId("");
    getschoolLogo();
    getDataList();
    getBannerImage();
}

void HomeViewController::screenWillAppear(bool)
{
    // The first-launch pages and the guide picture below them cover the
    // whole screen: the bar comes back with the tap that takes the guide away.
    const bool firstLaunchCoverShows = imageV && !imageV->isHidden();
    if (auto navigation = navigationController(); navigation && !firstLaunchCoverShows)
        navigation->navigationBar().setHidden(false);
    // Drawer swipes are on only while this screen shows; screenWillDisappear turns both masks off.
    setDrawerGestures(true);
}

void HomeViewController::screenWillDisappear(bool)
{
    setDrawerGestures(false);
}

ui::DrawerController* HomeViewController::drawer() const
{
    // The nearest drawer in the parent chain wins; the stored weak reference is used only when
    // none is found.
    for (auto* ancestor = parent(); ancestor; ancestor = ancestor->parent()) {
        if (auto* container = ancestor->asDrawerController())
            return container;
    }
    return drawerController.lock().get();
}

void HomeViewController::setDrawerGestures(bool enabled)
{
    auto* container = drawer();
    if (!container)
        return;
    container->setOpenDrawerGestureModeMask(enabled ? unsigned(ui::OpenDrawerGesture::All) : unsigned(ui::OpenDrawerGesture::None));
    container->setCloseDrawerGestureModeMask(enabled ? unsigned(ui::CloseDrawerGesture::All) : unsigned(ui::CloseDrawerGesture::None));
}

void HomeViewController::rightClick()
{
    // Without a drawer container the button does nothing.
    if (auto* container = drawer())
        container->toggleDrawerSide(ui::DrawerSide::Right, true);
}

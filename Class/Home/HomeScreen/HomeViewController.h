#pragma once
// The home screen, the door to every feature: the school bar, a table whose
// header holds the banner carousel and the grid of home columns (tiles) and
// whose rows are the school's notices; the first-launch introduction; the
// device-record upload every 60 seconds. It lives for the whole run.

#include "Class/Core/Widgets/CycleScrollView.h"
#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Home/HomeScreen/BottomNoticeCellDelegate.h"
#include "Class/Home/HomeScreen/ColumnItemModel.h"
#include "Class/Home/HomeScreen/CustomizeColumnDelegate.h"
#include "Class/Home/HomeScreen/newsInfoObeject.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controllers/DrawerController.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Controls/IntroView.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

class DeviceRecordUpload;
struct ApiReply;

class HomeViewController : public SuperViewController,
                           public ui::TableViewDataSource,
                           public ui::TableViewDelegate,
                           public CycleScrollViewDelegate,
                           public BottomNoticeCellDelegate,
                           public CustomizeColumnDelegate,
                           public ui::AlertViewDelegate {
public:
    HomeViewController();
    ~HomeViewController() override;

    SCREEN_CLASS(HomeViewController)

    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;
    void screenWillDisappear(bool animated) override;

    // Tile and bar actions.
    void btnClick(ui::Button& sender);
    void buttonClicked(ui::Button& sender);
    void rightClick();
    void login();
    void touch();
    // Signed in: a new personal centre; signed out: the login pop-up.
    void profileClick();

    // The customiser's answer: its shown columns become the tiles, collapsed.
    void completeSelectionColumnWithResultArray(const ColumnList& resultArray) override;

    // Notification handlers.
    void loginSuccessNotice();
    void changeMessage();

    // Header and tiles.
    void creatHeaderView();
    void updateHeaderView();
    void adjustButtonFrame();

    // The four requests.
    void getDataList();
    void getBannerImage();
    void getschoolLogo();
    void getUpdateInfo();
    // Their replies. The notices and the logo get the number of the reload
    // that asked, and drop the reply when a newer reload of that view was sent.
    void dataListDidReply(unsigned reload, const ApiReply& reply);
    void bannerDidReply(const ApiReply& reply);
    void schoolLogoDidReply(unsigned reload, const ApiReply& reply);
    void updateInfoDidReply(const ApiReply& reply);

    // The notice table.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    // The notice cell's callbacks: its More button, and a tap on one of its pictures.
    void BottomNoticeCellDidClick(ui::Button& sender) override;
    using SuperViewController::click;
    void click(ui::ImageView& touch, const ui::IndexPath& indexPath) override;
    void hideImageView();

    // Banner taps.
    void cycleScrollView(CycleScrollView& cycleScrollView, int didSelectImageView) override;

    // The update alert.
    void clickedButtonAtIndex(ui::AlertView& alertView, int buttonIndex) override;

    // The drawer container that holds the screen (else the one handed over).
    ui::DrawerController* drawer() const;

    // Geometry of the header for n columns (the more column included).
    struct HeaderGeometry {
        double middleY { 0 };
        double middleHeight { 0 };
        double firstRowY { 0 };
        size_t tilesLaidOut { 0 };
        double headerHeight() const { return middleY + middleHeight; }
    };
    static HeaderGeometry headerGeometry(size_t n, bool spread);
    static ui::Rect tileFrame(size_t index, double width, double firstRowY);

    static constexpr double kBannerHeight = 138;
    static constexpr int kToggleButtonTag = 101;
    static constexpr size_t kMaxNoticeRows = 10;
    static constexpr const char* kBuildNumber = "20150707";
    static constexpr long long kBuildNumberValue = 20150707;

    // State, as the screen keeps it.
    ColumnList schoolMenuArray;
    bool _hasSpread { false };
    std::vector<std::shared_ptr<newsInfoObeject>> infoArray;
    std::vector<BannerList> _bannerImagesName; // what the carousel was given: the banner list as element 0
    std::string versionUpdateUrl;
    std::string schoolId;
    std::shared_ptr<ui::View> imageShowView;
    std::weak_ptr<ui::DrawerController> drawerController;

    // Views.
    std::shared_ptr<ui::Button> _label;
    std::shared_ptr<ui::ImageView> logo;
    std::shared_ptr<ui::View> _headerView;
    std::shared_ptr<ui::View> _middleImageView;
    std::shared_ptr<ui::ImageView> bkView;
    std::shared_ptr<ui::TableView> listTableView;
    std::shared_ptr<ui::ImageView> imageV;
    std::shared_ptr<ui::IntroView> intro;

    // The more column, never archived.
    static ColumnItemModelPtr moreColumn();

    // The banner carousel, the banners of the last reply,
    // the wave under the tiles and the update alert last shown.
    const std::shared_ptr<CycleScrollView>& cycleScrollView() const { return m_cycleScrollView; }
    const BannerList& bannerList() const { return m_bannerList; }
    const std::shared_ptr<ui::ImageView>& waveView() const { return m_waveView; }
    const std::shared_ptr<ui::AlertView>& updateAlert() const { return m_updateAlert; }

private:
    void buildNavigationBar();
    void buildNoticeTable();
    void showIntroductionIfFirstLaunch();
    void observeProfileNotifications();
    void setDrawerGestures(bool enabled);
    void layoutHeaderFrames();
    void updateToggleButton(bool firstBuild);
    void readSchoolName();

    std::shared_ptr<DeviceRecordUpload> _db;
    std::shared_ptr<CycleScrollView> m_cycleScrollView;
    BannerList m_bannerList;
    std::shared_ptr<ui::ImageView> m_waveView;
    std::shared_ptr<ui::AlertView> m_updateAlert;
    // The number of the newest reload of the notices and of the logo.
    unsigned m_noticesReload { 0 };
    unsigned m_logoReload { 0 };
    foundation::ObserverToken m_loginSuccessObserver;
    foundation::ObserverToken m_profileSavedObserver;
};

using HomeViewControllerPtr = std::shared_ptr<HomeViewController>;

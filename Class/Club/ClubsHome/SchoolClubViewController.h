#pragma once
// The clubs home "抱社团": the clubs banner, four segments (own school,
// other schools, hottest, the student's own clubs) and a grid of clubs,
// three to a row. A club opens its club page, a banner its web page, the
// search button the club search.

#include "Class/Club/Search/club.h"

#include "Class/Core/Widgets/CycleScrollView.h"
#include "Class/Core/Widgets/CycleScrollViewDelegate.h"
#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Value.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/SegmentedControl.h"
#include "Platform/UI/Lists/TableView.h"

#include <array>
#include <memory>
#include <vector>

struct ApiAction;
struct ApiReply;
namespace net {
class HttpTask;
}

class SchoolClubViewController : public SuperViewController,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate,
                                 public CycleScrollViewDelegate {
public:
    SCREEN_CLASS(SchoolClubViewController)

    static constexpr const char* kTitle = "抱社团";
    static constexpr const char* kEmptyText = "亲，你还未添加任何社团，快加入社团开启精彩的校园生活!!!";
    static constexpr const char* kBannerPageName = "内容";
    static constexpr int kUsageBeaconType = 13;
    static constexpr int kMyClubsSegment = 3;
    static constexpr double kRowHeight = 110;
    static constexpr std::array<const char*, 4> kSegmentTitles { "本校社团", "校外社团", "最热社团", "我的社团" };

    std::vector<clubPtr> comArray;  // the clubs shown, as the last list reply gave them
    std::vector<long long> idArray; // each club's "id", same order
    BannerList _bannerImagesName;   // the banner items shown
    std::shared_ptr<ui::SegmentedControl> segmentController;
    std::shared_ptr<CycleScrollView> _topScrollView;
    std::shared_ptr<ui::TableView> communityTableview;
    std::shared_ptr<ui::View> NuView;

    void getBanner();
    void getclubMessage();
    void getMyClub();
    void getherData();
    void segmentAction1(ui::SegmentedControl& sender);
    void changeMessage();
    void btnClick(ui::Button& sender);
    void searchBut();

    // The list request of a segment: getOrganization with its type, or getMyOrganization.
    static ApiAction listAction(int segment);

    void bannerDidReply(const ApiReply& reply);
    void listDidReply(const ApiReply& reply);

    // CycleScrollViewDelegate
    void cycleScrollView(CycleScrollView& cycleScrollView, int didSelectImageView) override;

    // The grid.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;

private:
    void buildNavigationBar();
    void buildGrid();
    void buildBannerAndSegments();
    void sendList(const ApiAction& action);
    ui::ButtonPtr clubSlot(int index, double width) const;

    std::shared_ptr<net::HttpTask> m_listTask;
    foundation::ObserverToken m_profileObserver;
};

using SchoolClubViewControllerPtr = std::shared_ptr<SchoolClubViewController>;

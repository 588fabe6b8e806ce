#pragma once
// The activities screen "搞活动": the youth-brand channel's and the campus's
// activities in two tabs, each row with a like button; a tap opens the
// activity's page, signed with the student's identity where the activity
// asks for it.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Home/Activities/actiTableViewCellDelegate.h"
#include "Class/Home/Activities/sctivity.h"

#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Controls/SegmentedControl.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct ApiAction;
struct ApiReply;
namespace net {
class HttpTask;
}

class ActivityViewController : public SuperViewController,
                               public ui::TableViewDataSource,
                               public ui::TableViewDelegate,
                               public actiTableViewCellDelegate {
public:
    SCREEN_CLASS(ActivityViewController)

    // The tabs and the type each asks Huodong/getHuodong3 for.
    static constexpr int kYouthBrandTab = 0;
    static constexpr int kCampusTab = 1;
    static constexpr int kYouthBrandType = 1;
    static constexpr int kCampusType = 2;
    static constexpr int kUsageBeaconType = 7;
    static constexpr const char* kTitle = "搞活动";
    static constexpr const char* kYouthBrandTitle = "Zintari";
    static constexpr const char* kCampusTitle = "校园";
    static constexpr const char* kPageName = "活动详情";
    static constexpr const char* kCampusClickCode = "121111";
    static constexpr const char* kYouthBrandClickCode = "121210";
    static constexpr const char* kAlreadyLiked = "您已经点赞了";

    // The selected tab: 0 youth-brand, 1 campus.
    int tag { kYouthBrandTab };
    std::shared_ptr<ui::TableView> activityList;
    std::vector<sctivityPtr> messArray;  // the youth-brand tab's activities
    std::vector<sctivityPtr> messArray1; // the campus tab's activities

    void setupRefresh();
    void headerRereshing1();
    void footerRereshing1();
    void segmentAction1(ui::SegmentedControl& sender);
    void getdata();
    std::shared_ptr<net::HttpTask> getActivityList();
    std::shared_ptr<net::HttpTask> getActivityList1();
    // The partner's activity post; nothing calls it.
    std::shared_ptr<net::HttpTask> getNewActivity();

    // The replies (also the tests' way in).
    void youthBrandListDidReply(const ApiReply& reply);
    void campusListDidReply(const ApiReply& reply);
    void praiseDidReply(const ApiReply& reply);

    // The list.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForHeaderInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void actiTableViewCellButtonDidClick(ui::Button& sender) override;

    // The list the selected tab shows.
    const std::vector<sctivityPtr>& currentList() const { return tag != kYouthBrandTab ? messArray1 : messArray; }

    // The page an activity opens: its url as it is, or signed with the
    // student's identity for login type 0; nullopt while that needs a sign-in.
    static std::optional<std::string> pageAddress(const sctivity& activity);

    // Views and controls tests look at.
    const std::shared_ptr<ui::SegmentedControl>& segmentedControl() const { return m_segment; }
    const std::shared_ptr<ui::RefreshHeader>& refreshHeader() const { return m_header; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

    // Huodong/getHuodong3 for one type; Huodong/getPraise for one activity.
    static ApiAction listAction(int type);
    static ApiAction praiseAction(const sctivity& activity);

protected:
    void screenDidLoad() override;

private:
    std::shared_ptr<net::HttpTask> requestList(int type);
    void listDidReply(const ApiReply& reply, int type);
    void endRequest();
    void showHUD();
    void hideHUD();
    void buildNavigationBar();

    std::shared_ptr<ui::SegmentedControl> m_segment;
    std::shared_ptr<ui::RefreshHeader> m_header;
    std::shared_ptr<ui::RefreshFooter> m_footer;
    int m_likedRow { -1 };
};

using ActivityViewControllerPtr = std::shared_ptr<ActivityViewController>;

#pragma once
// The app recommendations: a banner of app promotions, four picture tabs of
// recommended apps (featured, operator, category, hot), and the chosen list,
// each row with icon, name, stars and "下载". A row or its button opens the
// app's App Store page; a banner opens its web page; the bar's search button
// opens the app search.

#include "Class/Core/Widgets/CycleScrollView.h"
#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Home/AppStore/listApp.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Lists/TableView.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class NewPlayAppViewController : public SuperViewController,
                                 public CycleScrollViewDelegate,
                                 public ui::TableViewDataSource,
                                 public ui::TableViewDelegate {
public:
    SCREEN_CLASS(NewPlayAppViewController)

    // One tab: its pictures, the action of its list and the click event code of its rows.
    struct Tab {
        const char* picture;
        const char* selectedPicture;
        const char* action;
        const char* eventCode;
    };
    static const std::array<Tab, 4>& tabs();

    void searchButton();
    void settopview();
    void setBUtton();
    void segmentAction1(ui::Button& sender);

    // The banner and the usage beacon.
    void getbannerData();
    void gettherData();
    void bannerDidReply(const ApiReply& reply);
    void cycleScrollView(CycleScrollView& cycleScrollView, int didSelectImageView) override;

    // The loaders of tabs 0 to 3.
    void getjingxuanapp();
    void getKorvelApp();
    void getfenleiapp();
    void gethotapp();

    void setupRefresh();
    void headerRereshing();
    void footerRereshing();

    // The list.
    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void PushToAppStore(ui::Button& sender);

    static constexpr double kRowHeight = 70;
    static constexpr int kBeaconType = 6;

    // State, as the screen keeps it.
    std::vector<BannerList> _bannerImagesName; // what the carousel was given: the first banner list as element 0
    std::shared_ptr<CycleScrollView> topImageView;
    std::shared_ptr<ui::TableView> tableview1;
    std::vector<listAppPtr> array;
    int tagg { 0 };
    long long minId { 0 };

    const std::vector<ui::ButtonPtr>& tabButtons() const { return m_tabButtons; }
    const ui::ButtonPtr& searchBarButton() const { return m_searchButton; }
    const std::shared_ptr<ui::RefreshHeader>& refreshHeader() const { return m_header; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

protected:
    void screenDidLoad() override;

private:
    void buildBar();
    void buildList();
    // Loads the tab's first page under its own HUD; the reply is shown only
    // while the tab is still the current one.
    void loadTab(int tab);
    void tabDidReply(int tab, const ui::ProgressHUDPtr& hud, const ApiReply& reply);
    void endRefreshing();
    void reloadCurrentTab();

    std::vector<ui::ButtonPtr> m_tabButtons;
    ui::ButtonPtr m_searchButton;
    std::shared_ptr<ui::RefreshHeader> m_header;
    std::shared_ptr<ui::RefreshFooter> m_footer;
};

using NewPlayAppViewControllerPtr = std::shared_ptr<NewPlayAppViewController>;

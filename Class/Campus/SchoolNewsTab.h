#pragma once
// A news tab of the campus pages: the banner carousel over a pull-to-refresh
// list of news. The school news (type 1) and the general news (type 2) are
// this one screen under two class names, since page visits go by class name.
// Every pull reloads the whole list; a banner or a row opens its page on the
// pager.

#include "Class/Campus/PagerTab.h"
#include "Class/Campus/SchoolNews.h"
#include "Class/Campus/SchoolCycleScrollViewDelegate.h"
#include "Class/Campus/schoolcyScrollview.h"

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <vector>

struct ApiReply;

class SchoolNewsTab : public SuperViewController,
                      public PagerTab,
                      public ui::TableViewDataSource,
                      public ui::TableViewDelegate,
                      public SchoolCycleScrollViewDelegate {
public:
    static constexpr double kBannerWidth = 320;
    static constexpr double kBannerHeight = 138;

    int newsType() const { return m_type; }

    void loadImages();
    void getDataList();
    void setupRefresh();
    void headerRereshing();
    void footerRereshing();

    // SchoolCycleScrollViewDelegate
    void SchoolcycleScrollView(schoolcyScrollview& scrollView, int didSelectImageView) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    const std::shared_ptr<schoolcyScrollview>& scrollView() const { return m_scrollView; }
    const std::shared_ptr<ui::TableView>& MessageTableView() const { return m_MessageTableView; }
    const std::vector<SchoolNewsPtr>& DataArray() const { return m_DataArray; }
    const std::vector<BannerList>& bannerImagesName() const { return m_bannerImagesName; }
    const std::shared_ptr<ui::RefreshHeader>& refreshHeader() const { return m_header; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

protected:
    explicit SchoolNewsTab(int type) : m_type(type) {}
    void screenDidLoad() override;

private:
    void bannerDidReply(const ApiReply& reply);
    void newsDidReply(const ApiReply& reply);
    // The refresh log's text of the last news item: as it came, "(null)" for none.
    std::string lastNewsForLog() const;

    int m_type;
    std::shared_ptr<schoolcyScrollview> m_scrollView;
    std::shared_ptr<ui::TableView> m_MessageTableView;
    std::vector<SchoolNewsPtr> m_DataArray;
    std::vector<BannerList> m_bannerImagesName; // what the carousel was given: the first banner reply as element 0
    std::shared_ptr<ui::RefreshHeader> m_header;
    std::shared_ptr<ui::RefreshFooter> m_footer;
};

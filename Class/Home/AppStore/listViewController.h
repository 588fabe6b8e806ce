#pragma once
// The apps of one category, paged by the id of the last app received: every
// pull asks for the page below it and appends. "暂无数据" shows while there
// are no apps.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Home/AppStore/listApp.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class listViewController : public SuperViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    SCREEN_CLASS(listViewController)

    static constexpr const char* kNoData = "暂无数据";
    static constexpr double kRowHeight = 70;

    void setId1(const std::string& categoryId) { id1 = categoryId; }

    void setupRefresh();
    void headerRereshing();
    void footerRereshing();
    void getanquanApp();
    void appsDidReply(const ui::ProgressHUDPtr& hud, const ApiReply& reply);

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    // State, as the screen keeps it.
    std::string id1;  // the category, sent as "clazz_id"
    std::string name; // the bar's title
    long long minId { 0 };
    std::vector<listAppPtr> array;
    std::vector<listAppPtr> testArray; // the last page
    std::shared_ptr<ui::TableView> tableview1;

    // The empty-data view.
    const std::shared_ptr<ui::View>& emptyView() const { return m_emptyView; }
    const std::shared_ptr<ui::RefreshHeader>& refreshHeader() const { return m_header; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

protected:
    void screenDidLoad() override;

private:
    void pull();

    std::shared_ptr<ui::View> m_emptyView;
    std::shared_ptr<ui::RefreshHeader> m_header;
    std::shared_ptr<ui::RefreshFooter> m_footer;
};

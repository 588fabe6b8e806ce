#pragma once
// The popular apps, on the platform's table screen (it records no page
// visits): the first page of AppStore/getHotIosApps, loaded again by a pull.

#include "Class/Core/Shell/ScreenClass.h"
#include "Class/Home/AppStore/listApp.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Lists/TableViewController.h"

#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class APPGameViewController : public ui::TableViewController {
public:
    SCREEN_CLASS(APPGameViewController)

    static constexpr double kRowHeight = 70;

    void viewDidLoad() override;
    void back();
    void setupRefresh();
    void headerRereshing();
    void footerRereshing();
    void getKorvelApp();
    void appsDidReply(const ui::ProgressHUDPtr& hud, const ApiReply& reply);

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

    std::string name; // not shown
    foundation::Json testArray = foundation::Json::array();
    std::vector<listAppPtr> array;
    long long minId { 0 };

    const std::shared_ptr<ui::RefreshHeader>& refreshHeader() const { return m_header; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

private:
    std::shared_ptr<ui::RefreshHeader> m_header;
    std::shared_ptr<ui::RefreshFooter> m_footer;
};

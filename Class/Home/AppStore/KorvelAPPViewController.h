#pragma once
// The hot apps: always the first page of AppStore/getHotIosApps; a pull loads it again.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Home/AppStore/listApp.h"

#include "Platform/Foundation/Value.h"
#include "Platform/UI/Controls/ProgressHUD.h"
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <string>
#include <vector>

struct ApiReply;

class KorvelAPPViewController : public SuperViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate {
public:
    SCREEN_CLASS(KorvelAPPViewController)

    static constexpr double kRowHeight = 60;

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
    long long minId { 0 };
    std::vector<listAppPtr> array;
    foundation::Json testArray = foundation::Json::array(); // stays empty
    std::shared_ptr<ui::TableView> tableview1;

    const std::shared_ptr<ui::RefreshHeader>& refreshHeader() const { return m_header; }
    const std::shared_ptr<ui::RefreshFooter>& refreshFooter() const { return m_footer; }

protected:
    void screenDidLoad() override;

private:
    std::shared_ptr<ui::RefreshHeader> m_header;
    std::shared_ptr<ui::RefreshFooter> m_footer;
};

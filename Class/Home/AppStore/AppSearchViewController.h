#pragma once
// The app search: the student types part of an app's name in the bar and the
// matching apps are listed with icon, name, stars and "下载". Once a search
// has found apps, the bar button turns from "搜索" into "取消", which leaves.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Home/AppStore/listApp.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Text/TextField.h"

#include <memory>
#include <vector>

struct ApiReply;

class AppSearchViewController : public SuperViewController,
                                public ui::TableViewDataSource,
                                public ui::TableViewDelegate,
                                public ui::TextFieldDelegate {
public:
    SCREEN_CLASS(AppSearchViewController)

    static constexpr const char* kSearchTitle = "搜索";
    static constexpr const char* kLeaveTitle = "取消";
    static constexpr const char* kNothingFound = "暂时没有APP信息";
    static constexpr double kRowHeight = 70;

    void cancelMessage();
    void getAppList();
    void appListDidReply(const ApiReply& reply);
    // The button once results show: leaves the screen as the bar's back does.
    void cancelBack();

    bool textFieldShouldReturn(ui::TextField& textField) override;

    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    void PushToAppStore1(ui::Button& sender);

    // The screen's views and rows, as it names them.
    std::shared_ptr<ui::TextField> searchText;
    ui::ButtonPtr cancelbutton;
    std::shared_ptr<ui::View> NuView;
    std::shared_ptr<ui::TableView> AppTableView;
    std::vector<listAppPtr> array;

    // Whether the bar button now leaves the screen.
    bool buttonLeaves() const { return m_buttonLeaves; }

protected:
    void screenDidLoad() override;

private:
    void hideAllHUDs();
    void turnButtonIntoLeave();

    bool m_buttonLeaves { false };
};

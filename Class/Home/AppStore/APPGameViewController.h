#pragma once
// The popular apps, on the platform's table screen (it records no page
// visits): the first page of AppStore/getHotIosApps, loaded again by a pull.

#include "Class/Core/Shell/ScreenBack.h"
#include "Class/Core/Shell/ScreenClass.h"
#include "Class/Home/AppStore/HotAppsScreen.h"

#include "Platform/UI/Lists/TableViewController.h"

#include <vector>

class APPGameViewController : public HotAppsScreen<ui::TableViewController, ScreenBack> {
public:
    SCREEN_CLASS(APPGameViewController)

    static constexpr double kRowHeight = 70;

    void viewDidLoad() override;
    void headerRereshing() override;

protected:
    std::shared_ptr<ui::TableView> appList() override { return tableView(); }
    ui::View& hudHost() override { return *tableView(); }
    double rowHeight() const override { return kRowHeight; }
    const AppRowLook& rowLook() const override;
};

#pragma once
// The hot apps: always the first page of AppStore/getHotIosApps; a pull loads it again.

#include "Class/Core/Shell/SuperViewController.h"
#include "Class/Home/AppStore/HotAppsScreen.h"

#include "Platform/UI/Lists/TableView.h"

#include <memory>
#include <vector>

class KorvelAPPViewController
    : public HotAppsScreen<SuperViewController, ui::TableViewDataSource, ui::TableViewDelegate> {
public:
    SCREEN_CLASS(KorvelAPPViewController)

    static constexpr double kRowHeight = 60;

    std::vector<listAppPtr> testArray; // stays empty
    std::shared_ptr<ui::TableView> tableview1;

protected:
    void screenDidLoad() override;
    std::shared_ptr<ui::TableView> appList() override { return tableview1; }
    ui::View& hudHost() override { return *view(); }
    double rowHeight() const override { return kRowHeight; }
    const AppRowLook& rowLook() const override;
};

#include "Class/Home/AppStore/APPGameViewController.h"

#include "Platform/Foundation/Log.h"

void APPGameViewController::viewDidLoad()
{
    auto table = tableView();
    table->setBackgroundColor(appscreen::kBackgroundGrey);
    navbar::setBackAndTitle(*this, "热门", &ScreenBack::back);
    // The screen's table is its view: it takes the list's frame and look.
    table->setFrame({ 0, 0, appscreen::kListWidth, table->bounds().height() });
    table->setSeparatorStyle(ui::TableViewCellSeparatorStyle::None);
    setupRefresh();
    getKorvelApp();
}

void APPGameViewController::headerRereshing()
{
    // The rows are the last reply as it came.
    foundation::log("lastdic = " + lastAppForLog(array));
    getKorvelApp();
}

const AppRowLook& APPGameViewController::rowLook() const
{
    static const auto look = AppRowLook::numbered({ 10, 5, 50, 50 }, { 80, 5, 200, 50 }, 15, { 80, 50 });
    return look;
}

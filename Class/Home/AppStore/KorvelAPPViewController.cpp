/*
 * Builds the table and adds it to the view, then hooks both pulls to it and loads the first page
 * of hot apps; setupRefresh needs tableview1 to exist.
 */
#include "Class/Home/AppStore/KorvelAPPViewController.h"

void KorvelAPPViewController::screenDidLoad()
{
    auto root = view();
    root->setBackgroundColor(appscreen::kBackgroundGrey);
    navbar::setBackAndTitle(*this, "热门", &ScreenBack::back);
    tableview1 = appscreen::makeList(*this, root->bounds().height() - 64);
    root->addSubview(tableview1);
    setupRefresh();
    getKorvelApp();
}

const AppRowLook& KorvelAPPViewController::rowLook() const
{
    static const auto look = AppRowLook::numbered({ 10, 5, 50, 50 }, { 80, 5, 200, 30 }, 15, { 80, 50 });
    return look;
}

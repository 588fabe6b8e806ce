#pragma once
// The older about screen: icon, version and two rows that do nothing.
// Nothing in the app opens it; the driver's "open AboutViewController" does.

#include "Class/Core/Shell/SuperViewController.h"

#include "Platform/UI/Lists/TableView.h"

#include <memory>

class AboutViewController : public SuperViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    SCREEN_CLASS(AboutViewController)

    std::shared_ptr<ui::TableView> aboutTableView;


    int numberOfRowsInSection(ui::TableView& tableView, int section) override;
    double heightForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& tableView, const ui::IndexPath& indexPath) override;

protected:
    void screenDidLoad() override;
    void screenWillAppear(bool animated) override;
};

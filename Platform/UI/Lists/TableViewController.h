#pragma once
// A screen whose view is a table view of the style it was made with. The
// screen is the table's data source and delegate (the scroll callbacks too);
// subclasses answer them.

#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Controllers/ViewController.h"

#include <memory>

namespace ui {

class TableViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
public:
    explicit TableViewController(TableViewStyle style = TableViewStyle::Plain);
    std::string className() const override { return "TableViewController"; }

    // The view, loaded on first use.
    TableViewPtr tableView();
    TableViewStyle tableViewStyle() const { return m_style; }

    void loadView() override;

private:
    TableViewStyle m_style;
};

} // namespace ui

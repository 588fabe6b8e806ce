/*
 * Builds the controller's view as a full-screen table of the chosen style, wired to the controller
 * as both data source and delegate.
 */
#include "Platform/UI/Lists/TableViewController.h"

#include "Platform/UI/Views/Window.h"

namespace ui {

TableViewController::TableViewController(TableViewStyle style)
    : m_style(style)
{
}

TableViewPtr TableViewController::tableView()
{
    return std::dynamic_pointer_cast<TableView>(view());
}

void TableViewController::loadView()
{
    auto table = make<TableView>(Screen::main().bounds(), m_style);
    table->setDataSource(this);
    table->setDelegate(this);
    setView(table);
}

} // namespace ui

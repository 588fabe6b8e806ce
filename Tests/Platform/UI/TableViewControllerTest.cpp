/*
 * Checks that a table view controller's view is its own table, that the controller serves that
 * table's rows, and that the table doesn't own its controller. Names answers three rows from a
 * grouped table and logs selected rows.
 */
#include "Platform/UI/Lists/TableViewController.h"
#include "Platform/UI/Lists/TableViewCell.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <string>
#include <vector>

namespace {

using namespace ui;

class Names : public TableViewController {
public:
    Names() : TableViewController(TableViewStyle::Grouped) {}
    std::vector<std::string> names { "a", "b", "c" };
    std::vector<int> selected;

    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(names.size()); }
    TableViewCellPtr cellForRowAtIndexPath(TableView&, const IndexPath&) override
    {
        return make<TableViewCell>(TableViewCellStyle::Default, "Cell");
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& path) override { selected.push_back(path.row); }
};

class TableViewControllerTest : public testsupport::PlatformTest {};

TEST_F(TableViewControllerTest, ItsViewIsATableItServes)
{
    auto controller = make<Names>();
    auto table = controller->tableView();
    ASSERT_TRUE(table);
    EXPECT_EQ(table, controller->view());
    EXPECT_EQ(table->style(), TableViewStyle::Grouped);
    // Without a given frame, the table fills the main screen.
    EXPECT_EQ(table->frame(), Screen::main().bounds());

    table->reloadData();
    EXPECT_EQ(table->numberOfRowsInSection(0), 3);
    table->selectRowAtIndexPath(IndexPath::forRow(1, 0), false, TableViewScrollPosition::None);
    EXPECT_TRUE(controller->selected.empty()); // programmatic selection tells no delegate, as with a plain table
}

TEST_F(TableViewControllerTest, TheTableDoesNotKeepItsControllerAlive)
{
    TableViewPtr table;
    {
        auto controller = make<Names>();
        // Only the table outlives the block.
        table = controller->tableView();
    }
    table->reloadData();
    // With the controller gone, the table answers zero rows, so it held its data source weakly.
    EXPECT_EQ(table->numberOfRowsInSection(0), 0);
}

} // namespace

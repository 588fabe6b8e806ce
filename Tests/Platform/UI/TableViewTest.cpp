/*
 * Tests a table view's cell reuse, row geometry, selection by tap and by call, row insertion and
 * deletion, and grouped sections. Rows is both data source and delegate. It serves one section
 * from items and takes row heights from a map, with kAutomatic for any other row. It also counts
 * cells requested and cells newly built, so reuse can be measured. The fixture puts 100 rows into
 * a 320 by 440 table at the top of a root view that receives synthetic touches, and rows are 44
 * points high unless set otherwise.
 */
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

#include <map>
#include <string>
#include <vector>

namespace {

using namespace ui;

// A screen's table: rows named by text, heights by row, and a log of delegate calls.
struct Rows : TableViewDataSource, TableViewDelegate {
    std::vector<std::string> items;
    std::map<int, double> heights;
    std::vector<std::string> calls;
    // Counts cells built because the reuse queue had none waiting.
    int made { 0 };
    // Counts every cell request, whether reused or new.
    int asked { 0 };

    int numberOfRowsInSection(TableView&, int) override { return static_cast<int>(items.size()); }
    TableViewCellPtr cellForRowAtIndexPath(TableView& table, const IndexPath& path) override
    {
        ++asked;
        // Returns a cell that was put aside when its row scrolled off. It is nullptr when none is
        // waiting and no builder is registered for the identifier.
        auto cell = table.dequeueReusableCellWithIdentifier("Cell");
        if (!cell) {
            cell = make<TableViewCell>(TableViewCellStyle::Default, "Cell");
            ++made;
        }
        cell->textLabel()->setText(items[static_cast<size_t>(path.row)]);
        return cell;
    }
    double heightForRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        auto it = heights.find(path.row);
        // kAutomatic makes the table use its own row height, as 50 does below.
        return it == heights.end() ? kAutomatic : it->second;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        calls.push_back("select " + std::to_string(path.row));
    }
    void didDeselectRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        calls.push_back("deselect " + std::to_string(path.row));
    }
};

class TableViewTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    std::shared_ptr<TableView> table = make<TableView>(Rect { 0, 0, 320, 440 });
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    TouchDispatcher touches { root };

    void SetUp() override
    {
        PlatformTest::SetUp();
        for (int i = 0; i < 100; ++i)
            rows->items.push_back("row " + std::to_string(i));
        root->addSubview(table);
        table->setDelegate(rows);
        // Set last. The first test finds cells already built with no reloadData call.
        table->setDataSource(rows);
    }

    std::string textAt(int row) const
    {
        // The table gives only cells that are on screen, so an off-screen row reads as "(none)".
        auto cell = table->cellForRowAtIndexPath({ 0, row });
        return cell ? cell->textLabel()->text() : "(none)";
    }
};

TEST_F(TableViewTest, MaterialisesOnlyVisibleRowsAndReusesCells)
{
    EXPECT_EQ(table->visibleCells().size(), 10u); // 440 / 44
    EXPECT_EQ(rows->made, 10);
    // 100 rows of 44 points.
    EXPECT_EQ(table->contentSize().height, 100 * 44);
    table->setContentOffset({ 0, 44 * 50 });
    EXPECT_EQ(table->visibleCells().size(), 10u);
    EXPECT_EQ(textAt(50), "row 50");
    EXPECT_EQ(textAt(0), "(none)");
    EXPECT_EQ(rows->made, 10); // the scrolled-off cells were handed out again
    table->setContentOffset({ 0, 22 });
    EXPECT_EQ(table->visibleCells().size(), 11u); // two half rows
    // At offset 22, rows 0..10 each show at least in part, which may need one cell beyond the ten
    // built.
    EXPECT_LE(rows->made, 11);
}

TEST_F(TableViewTest, RowHeightsComeFromTheDelegateOrTheTable)
{
    // Row 0 is 100 and row 2 is 10; every other row takes the table's 50.
    rows->heights = { { 0, 100 }, { 2, 10 } };
    table->setRowHeight(50);
    table->reloadData();
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 0 }), (Rect { 0, 0, 320, 100 }));
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 1 }), (Rect { 0, 100, 320, 50 }));
    // Row 3 starts at 100 + 50 + 10 = 160.
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 3 }), (Rect { 0, 160, 320, 50 }));
    // The on-screen cell's frame matches the computed rect.
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 3 })->frame(), (Rect { 0, 160, 320, 50 }));
    auto header = make<View>(Rect { 0, 0, 320, 337 });
    // A header view moves every row down by its height.
    table->setTableHeaderView(header);
    EXPECT_EQ(table->rectForRowAtIndexPath({ 0, 0 }).y(), 337);
    // The 337 header, plus rows 0..2 (100 + 50 + 10), plus the other 97 rows at 50 each.
    EXPECT_EQ(table->contentSize().height, 337 + 100 + 50 + 10 + 97 * 50);
}

TEST_F(TableViewTest, ReloadOfOneRowAsksOnlyForThatRowAndMovesTheOthers)
{
    rows->asked = 0;
    rows->items[1] = "expanded";
    rows->heights[1] = 120;
    // Only row 1's cell is requested again.
    table->reloadRowsAtIndexPaths({ { 0, 1 } }, TableViewRowAnimation::None);
    EXPECT_EQ(rows->asked, 1);
    EXPECT_EQ(textAt(1), "expanded");
    // Row 2 follows row 1's new height: 44 + 120 = 164.
    EXPECT_EQ(table->cellForRowAtIndexPath({ 0, 2 })->frame().y(), 44 + 120);
    EXPECT_EQ(textAt(2), "row 2");
}

TEST_F(TableViewTest, ATapSelectsTheRowAndCallsTheDelegate)
{
    // y 152 is inside row 3, which spans 132..176.
    touches.tap({ 100, 44 * 3 + 20 });
    EXPECT_EQ(rows->calls, std::vector<std::string> { "select 3" });
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 3 }));
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 3 })->isSelected());
    touches.tap({ 100, 44 * 5 + 20 });
    // With single selection, a new tap deselects the old row before selecting the new one.
    EXPECT_EQ(rows->calls, (std::vector<std::string> { "select 3", "deselect 3", "select 5" }));
    // Deselecting by call clears both the table's selection and the cell's selected state.
    table->deselectRowAtIndexPath({ 0, 5 }, true);
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 5 })->isSelected());
}

TEST_F(TableViewTest, WithSeveralAllowedATapOnASelectedRowDeselectsOnlyIt)
{
    table->setAllowsMultipleSelection(true);
    touches.tap({ 100, 44 * 3 + 20 });
    touches.tap({ 100, 44 * 5 + 20 });
    touches.tap({ 100, 44 * 3 + 20 });
    EXPECT_EQ(rows->calls, (std::vector<std::string> { "select 3", "select 5", "deselect 3" }));
    EXPECT_EQ(table->indexPathsForSelectedRows(), std::vector<IndexPath> { IndexPath::forRow(5, 0) });
    EXPECT_FALSE(table->cellForRowAtIndexPath({ 0, 3 })->isSelected());
    EXPECT_TRUE(table->cellForRowAtIndexPath({ 0, 5 })->isSelected());
}

TEST_F(TableViewTest, ADragScrollsWithoutSelecting)
{
    // A 200-point upward drag scrolls instead of counting as a tap.
    touches.drag({ 100, 300 }, { 100, 100 }, 10);
    EXPECT_TRUE(rows->calls.empty());
    EXPECT_GT(table->contentOffset().y, 0);
}

// A long drag carries the row it began on out of the table, whose cell is
// then put aside for reuse: the touch's view has left, yet the drag that
// took the touch over goes on to the finger's end.
TEST_F(TableViewTest, ADragGoesOnAfterTheRowItBeganOnHasLeft)
{
    // Row 9 spans 396..440 as the last visible row, so a touch at y 400 starts on its cell.
    const auto startRow = table->cellForRowAtIndexPath({ 0, 9 });
    ASSERT_TRUE(startRow && root->hitTest({ 100, 400 })->isDescendantOf(startRow.get()));
    // 800 points upward over 40 moves; row 9's cell scrolls off and can be reused for another row.
    touches.drag({ 100, 400 }, { 100, -400 }, 40);
    // The cell is either detached or reused with another row's text.
    EXPECT_TRUE(!startRow->superview() || startRow->textLabel()->text() != "row 9") << "the row's cell left";
    // The scroll covered at least the full 800 points.
    EXPECT_GE(table->contentOffset().y, 800);
}

TEST_F(TableViewTest, NoSelectionWhenNotAllowed)
{
    table->setAllowsSelection(false);
    // A tap on row 0 reports nothing when selection is off.
    touches.tap({ 100, 20 });
    EXPECT_TRUE(rows->calls.empty());
}

TEST_F(TableViewTest, InsertAndDeleteRowsKeepCellsAndSelectionInStep)
{
    table->selectRowAtIndexPath({ 0, 4 }, false, TableViewScrollPosition::None);
    rows->items.insert(rows->items.begin() + 1, "new");
    table->insertRowsAtIndexPaths({ { 0, 1 } }, TableViewRowAnimation::Automatic);
    EXPECT_EQ(table->numberOfRowsInSection(0), 101);
    EXPECT_EQ(textAt(1), "new");
    EXPECT_EQ(textAt(2), "row 1");
    // Inserting above the selection moves it from 4 to 5.
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 5 }));

    rows->items.erase(rows->items.begin(), rows->items.begin() + 2);
    // The items were changed first to match. Deleting rows 0 and 1 moves the selection from 5 to
    // 3.
    table->deleteRowsAtIndexPaths({ { 0, 0 }, { 0, 1 } }, TableViewRowAnimation::Fade);
    EXPECT_EQ(table->numberOfRowsInSection(0), 99);
    // "row 0" and "new" were erased, so the list starts at "row 1".
    EXPECT_EQ(textAt(0), "row 1");
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath { 0, 3 }));
    // Still ten on screen, since 99 rows more than fill 440 points.
    EXPECT_EQ(table->visibleCells().size(), 10u);
}

TEST_F(TableViewTest, ReloadWithFewerRowsDropsTheCellsAndSelectionBeyond)
{
    // Row 8 lies beyond the 3 rows about to be kept.
    table->selectRowAtIndexPath({ 0, 8 }, false, TableViewScrollPosition::None);
    rows->items.resize(3);
    table->reloadData();
    // Only three cells remain, and the selection past the end is dropped.
    EXPECT_EQ(table->visibleCells().size(), 3u);
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    rows->items.clear();
    table->reloadData();
    EXPECT_TRUE(table->visibleCells().empty());
}

TEST_F(TableViewTest, DequeueUsesRegisteredBuildersOrAnswersNothing)
{
    // No queued cell and no builder for this identifier, so nullptr.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier("Other"), nullptr);
    int built = 0;
    table->registerCellBuilder("Other", [&] {
        ++built;
        return make<TableViewCell>(TableViewCellStyle::Subtitle, "Other");
    });
    auto cell = table->dequeueReusableCellWithIdentifier("Other");
    ASSERT_NE(cell, nullptr);
    // The builder ran once for the dequeue.
    EXPECT_EQ(built, 1);
    // Subtitle style has a detail label.
    EXPECT_NE(cell->detailTextLabel(), nullptr);
}

// A subtitle row centres what it shows: its title alone when it has no
// detail (a list of names), the title and the detail together when it has one.
TEST_F(TableViewTest, SubtitleRowsCentreTheLinesTheyShow)
{
    struct Case {
        const char* detail;
        double rowHeight;
    };
    // Each detail, empty and not, at two row heights.
    for (const Case& c : { Case { "", 44 }, Case { "", 70 }, Case { "2015-07-01", 44 }, Case { "2015-07-01", 70 } }) {
        SCOPED_TRACE(std::string("detail \"") + c.detail + "\", row " + std::to_string(c.rowHeight));
        auto cell = make<TableViewCell>(TableViewCellStyle::Subtitle, "Cell");
        cell->setFrame({ 0, 0, 320, c.rowHeight });
        cell->textLabel()->setText("校医院");
        cell->detailTextLabel()->setText(c.detail);
        cell->layoutIfNeeded();
        const Rect title = cell->textLabel()->frame();
        const Rect detail = cell->detailTextLabel()->frame();
        // The bottom of the shown text: the title's when the detail is empty, the detail's
        // otherwise.
        const double shownBottom = std::string(c.detail).empty() ? title.maxY() : detail.maxY();
        EXPECT_DOUBLE_EQ(title.minY(), c.rowHeight - shownBottom) << "the lines shown sit as far from the top as from the bottom";
        // With no detail the title is centred in the row; with one, the detail begins where the
        // title ends.
        if (std::string(c.detail).empty())
            EXPECT_DOUBLE_EQ(title.midY(), c.rowHeight / 2);
        else
            EXPECT_DOUBLE_EQ(detail.minY(), title.maxY());
    }
}

TEST_F(TableViewTest, GroupedSectionsWithTitledHeaders)
{
    struct Sections : TableViewDataSource {
        int numberOfSectionsInTableView(TableView&) override { return 2; }
        int numberOfRowsInSection(TableView&, int section) override { return section + 1; }
        TableViewCellPtr cellForRowAtIndexPath(TableView&, const IndexPath&) override { return make<TableViewCell>(); }
        // Section 0 is titled "A" and section 1 is untitled.
        std::string titleForHeaderInSection(TableView&, int section) override { return section == 0 ? "A" : ""; }
    };
    auto grouped = make<TableView>(Rect { 0, 0, 320, 400 }, TableViewStyle::Grouped);
    auto source = std::make_shared<Sections>();
    grouped->setSectionHeaderHeight(30);
    grouped->setSectionFooterHeight(10);
    grouped->setDataSource(source);
    // The header comes first, at the top, with its 30-point height.
    EXPECT_EQ(grouped->rectForHeaderInSection(0), (Rect { 0, 0, 320, 30 }));
    // Section 1's first row follows section 0's header (30), its one 44-point row, its footer (10)
    // and section 1's header (30).
    EXPECT_EQ(grouped->rectForRowAtIndexPath({ 1, 0 }).y(), 30 + 44 + 10 + 30);
    // Adds section 1's two rows (88) and its footer (10). The untitled section still takes a
    // header height.
    EXPECT_EQ(grouped->contentSize().height, 30 + 44 + 10 + 30 + 88 + 10);
}

} // namespace

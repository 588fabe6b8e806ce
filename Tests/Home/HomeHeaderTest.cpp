/*
 * Checks the home screen's header of column tiles. It covers how many tiles are laid out and
 * where, how tall the header and its middle picture get, and the toggle that expands or collapses
 * the tiles past the eighth. Column lists reach the header through
 * completeSelectionColumnWithResultArray, or through the column archive written before startHome.
 * The tests then read frames, images and tags back from the views. Layout numbers come in a table
 * of cases, so the header height, first row and toggle position can be checked for each tile
 * count, collapsed and expanded.
 */
#include "Tests/Home/HomeTest.h"

#include "Class/Home/HomeScreen/ColumnArchive.h"
#include "Platform/Desktop/ScreenAudit.h"
#include "Platform/Desktop/ViewQueries.h"

#include <fstream>

namespace {

using hometest::HomeTest;

class HomeHeaderTest : public HomeTest {
protected:
    // Finds the toggle by tag 101 in the header; returns null when the header holds no such
    // button.
    ui::Button* toggle() const { return dynamic_cast<ui::Button*>(home->_headerView->viewWithTag(101)); }
    // Each layout checks the version; its offer is closed before the toggle is tapped.
    void tapToggle()
    {
        closeUpdateOffer();
        tapView(toggle());
    }
    // What the screen audit finds of the toggle: the test shell's own bar has
    // findings that are not the toggle's.
    std::vector<std::string> toggleFindings()
    {
        std::vector<std::string> found;
        for (const auto& finding : desktop::auditScreen(window()))
            if (finding.view == desktop::describe(*toggle()))
                found.push_back(finding.line());
        return found;
    }
};

TEST_F(HomeHeaderTest, FirstStartShowsSevenColumnsAndTheMoreTile)
{
    startHome();
    // The seven default columns plus the more tile, whose id is 13.
    ASSERT_EQ(home->schoolMenuArray.size(), 8u);
    EXPECT_EQ(home->schoolMenuArray.back()->menu_id, "13");
    EXPECT_EQ(home->schoolMenuArray.back()->menu_imageName, "moreLM");
    EXPECT_EQ(home->_headerView->frame().height(), 337);
    EXPECT_EQ(home->listTableView->tableHeaderView(), home->_headerView);
    EXPECT_EQ(toggle(), nullptr);
    const auto laid = tiles();
    ASSERT_EQ(laid.size(), 8u);
    // Four tiles per row, 78.4 points apart starting at x 6.4, with rows 82 points apart starting
    // at y 110. Tile 5, for example, sits at x 84.8, y 192.
    const double xs[] = { 6.4, 84.8, 163.2, 241.6 };
    for (size_t i = 0; i < laid.size(); ++i) {
        EXPECT_NEAR(laid[i]->frame().x(), xs[i % 4], 1e-9) << i;
        EXPECT_EQ(laid[i]->frame().y(), 110 + 82 * static_cast<double>(i / 4)) << i;
        EXPECT_EQ(laid[i]->frame().size, (ui::Size { 72, 72 }));
        // Each tile's tag equals its index in the list.
        EXPECT_EQ(laid[i]->tag(), static_cast<int>(i));
    }
    EXPECT_EQ(laid[0]->currentImage()->name(), "loveSchool");
    EXPECT_EQ(laid[0]->imageForState(ui::ControlState::Highlighted)->name(), "loveSchool_h");
    // "mid1" holds the last tile's menu_id.
    EXPECT_EQ(foundation::UserDefaults::standard().stringForKey("mid1"), "13");
}

TEST_F(HomeHeaderTest, GeometryFollowsTheNumberOfColumns)
{
    startHome();
    // Collapsed, at most eight tiles show, and only headers with more than eight tiles get a
    // visible toggle. Worked example, 13 tiles expanded: four rows from y 10, with the last row at
    // 10 + 82 × 3 = 256, a header height of 487, and the toggle at y 487 − 37 = 450.
    const struct {
        size_t n;
        bool spread;
        double middleY;
        double middleHeight;
        double header;
        double firstRow;
        size_t shown;
        bool toggleShown;
    } cases[] = {
        { 1, false, -42, 289, 247, 193, 1, false },  { 4, false, -42, 289, 247, 193, 4, false },
        { 5, false, 48, 289, 337, 110, 5, false },   { 8, false, 48, 289, 337, 110, 8, false },
        { 9, false, 68, 289, 357, 90, 8, true },     { 12, false, 68, 289, 357, 90, 8, true },
        { 9, true, 138, 289, 427, 10, 9, true },     { 12, true, 138, 289, 427, 10, 12, true },
        { 13, false, 68, 289, 357, 90, 8, true },    { 13, true, 138, 349, 487, 10, 13, true },
        { 16, true, 138, 349, 487, 10, 16, true },
    };
    for (const auto& c : cases) {
        // columns(n − 1) plus the more tile makes n tiles. Each new list is laid out collapsed,
        // whatever state the previous case left.
        home->completeSelectionColumnWithResultArray(columns(c.n - 1));
        ASSERT_FALSE(home->_hasSpread);
        if (c.spread)
            tapToggle();
        const std::string name = std::to_string(c.n) + (c.spread ? " expanded" : " collapsed");
        const ui::Rect middle { 0, c.middleY, 320, c.middleHeight };
        EXPECT_EQ(home->_middleImageView->frame(), middle) << name;
        EXPECT_EQ(home->bkView->frame(), middle) << name;
        EXPECT_EQ(home->_headerView->frame(), (ui::Rect { 0, 0, 320, c.header })) << name;
        const auto laid = tiles();
        ASSERT_EQ(laid.size(), c.shown) << name;
        EXPECT_EQ(laid.front()->frame().y(), c.firstRow) << name;
        EXPECT_EQ(laid.back()->frame().y(), c.firstRow + 82 * static_cast<double>((c.shown - 1) / 4)) << name;
        if (c.toggleShown) {
            ASSERT_NE(toggle(), nullptr) << name;
            EXPECT_FALSE(toggle()->isHidden()) << name;
            // The toggle sits at x 152, 37 points above the bottom edge of the header.
            EXPECT_EQ(toggle()->frame(), (ui::Rect { 152, c.header - 37, 15, 15 })) << name;
            EXPECT_EQ(toggle()->currentImage()->name(), c.spread ? "upButton.png" : "downButton.png") << name;
        } else if (toggle()) {
            EXPECT_TRUE(toggle()->isHidden()) << name;
        }
    }
}

// With nine tiles or more the toggle is the only way to the last tiles and
// the more tile: its chevron must be one a person sees, wide at the first
// build, and at 15 x 15 points collapsed and expanded.
TEST_F(HomeHeaderTest, TheTogglesChevronIsOnePersonSeesInEachOfItsSizes)
{
    ColumnSelection selection;
    // Eight columns plus the more tile make nine tiles, enough for the toggle.
    selection.selectedColumn = columns(8);
    ASSERT_TRUE(ColumnArchive::write(selection));
    startHome();
    closeUpdateOffer();
    ASSERT_NE(toggle(), nullptr);
    // At the first build the toggle is 50 × 20; after a later layout it becomes 15 × 15.
    ASSERT_EQ(toggle()->frame().size, (ui::Size { 50, 20 }));
    EXPECT_EQ(toggleFindings(), std::vector<std::string> {}) << "at the first build";

    home->completeSelectionColumnWithResultArray(columns(8));
    settle();
    closeUpdateOffer();
    ASSERT_EQ(toggle()->frame().size, (ui::Size { 15, 15 }));
    ASSERT_EQ(toggle()->currentImage()->name(), "downButton.png");
    EXPECT_EQ(toggleFindings(), std::vector<std::string> {}) << "collapsed";

    tapToggle();
    ASSERT_EQ(toggle()->currentImage()->name(), "upButton.png");
    settle();
    closeUpdateOffer();
    EXPECT_EQ(toggleFindings(), std::vector<std::string> {}) << "expanded";
}

TEST_F(HomeHeaderTest, ToggleDoesNothingForEightColumnsOrFewer)
{
    ColumnSelection selection;
    selection.selectedColumn = columns(8);
    ASSERT_TRUE(ColumnArchive::write(selection));
    startHome();
    // Nine columns at the first build: the wide toggle button.
    ASSERT_NE(toggle(), nullptr);
    // At the first build the toggle sits at x 135, 37 points above a header of height 357, and its
    // image name lacks the .png suffix.
    EXPECT_EQ(toggle()->frame(), (ui::Rect { 135, 357 - 37, 50, 20 }));
    EXPECT_EQ(toggle()->currentImage()->name(), "downButton");

    // Three columns plus the more tile give four tiles in one row.
    home->completeSelectionColumnWithResultArray(columns(3));
    // Pressed directly: the header shrinks to 247 and leaves the toggle at
    // y 320, outside it, where no touch reaches it.
    closeUpdateOffer();
    toggle()->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside);
    EXPECT_FALSE(home->_hasSpread);
    EXPECT_TRUE(toggle()->isHidden());
    EXPECT_EQ(home->_headerView->frame().height(), 247);
}

TEST_F(HomeHeaderTest, EveryLayoutChecksTheVersionAndReturningCollapses)
{
    startHome();
    home->completeSelectionColumnWithResultArray(columns(12));
    settle();
    // The count is taken after settling, so the two new requests come from the tap's layout and
    // from the next completeSelection.
    const auto before = requestCount(hometest::kUpdatePath);
    tapToggle();
    EXPECT_TRUE(home->_hasSpread);
    home->completeSelectionColumnWithResultArray(columns(12));
    // A new list resets the header to collapsed, so eight of the thirteen tiles show.
    EXPECT_FALSE(home->_hasSpread);
    EXPECT_EQ(tiles().size(), 8u);
    settle();
    EXPECT_EQ(requestCount(hometest::kUpdatePath), before + 2);
}

TEST_F(HomeHeaderTest, ACorruptArchiveShowsTheDefaultTiles)
{
    std::ofstream(ColumnArchive::defaultPath()) << "not an archive";
    startHome();
    std::vector<std::string> shown;
    for (const auto& column : home->schoolMenuArray)
        shown.push_back(column->menu_id);
    // The unreadable file gives the default columns plus the more tile.
    EXPECT_EQ(shown, (std::vector<std::string> { "1", "2", "3", "4", "5", "6", "7", "13" }));
    EXPECT_EQ(tiles().size(), 8u);
    EXPECT_FALSE(ColumnArchive::read()) << "the file waits for the next save";
}

} // namespace

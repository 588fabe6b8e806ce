/*
 * Tests the column customiser: loading, defaulting and saving the column archive, the tile grid
 * geometry, the first-use guide, the long-press edit mode with shaking and drag reordering, moving
 * tiles to the list and back, saving with "完成", and handing the shown group to the home screen on
 * back. HomeStub stands in for the home screen as the delegate. open() sets the guide flag, shows
 * the shell with HomeStub and pushes the screen. Touches go through the window and animation time
 * passes only through advance(), so a check made before advance sees the state mid-animation.
 * Tests that loop over cases call TearDown and SetUp between cases so that each case opens a fresh
 * screen.
 */
#include "Class/Home/HomeScreen/ColumnArchive.h"
#include "Class/Home/HomeScreen/CustomizeColumnViewController.h"

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Controllers/NavigationItem.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/ScreenTest.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using Screen = CustomizeColumnViewController;

// The home screen's side: records the columns it is handed.
class HomeStub : public ui::ViewController, public CustomizeColumnDelegate {
public:
    // answers() returns this for every callback; false makes the screen hand nothing over on back.
    bool takesColumns { true };
    std::vector<ColumnList> received;

    bool answers(Callback) const override { return takesColumns; }
    // One entry per hand-over, holding the column list exactly as the screen passed it.
    void completeSelectionColumnWithResultArray(const ColumnList& resultArray) override { received.push_back(resultArray); }
};

// The menu_id of each column in list order, which is what the order checks compare.
std::vector<std::string> ids(const ColumnList& columns)
{
    std::vector<std::string> found;
    for (const auto& column : columns)
        found.push_back(column->menu_id);
    return found;
}

// Inclusive string ids: range(1, 7) is "1" to "7", the default shown group.
std::vector<std::string> range(int first, int last)
{
    std::vector<std::string> found;
    for (int i = first; i <= last; ++i)
        found.push_back(std::to_string(i));
    return found;
}

class CustomizeColumnTest : public testsupport::ScreenTest {
protected:
    void TearDown() override
    {
        ScreenTest::TearDown();
        screen.reset();
        home.reset();
    }

    // Opens the customiser over a home stand-in; the guide was seen before unless firstUse.
    void open(bool firstUse = false)
    {
        // Setting the key marks the guide as already seen, so it does not cover the screen;
        // open(true) leaves the key unset.
        if (!firstUse)
            foundation::UserDefaults::standard().setBool(true, Screen::kFirstUseKey);
        home = std::make_shared<HomeStub>();
        showShell(home);
        screen = std::make_shared<Screen>();
        // The screen gets a raw pointer; the fixture's home member keeps the stub alive for the
        // whole test.
        screen->delegate = home.get();
        navigation()->pushViewController(screen, false);
        // A push without animation loads the view at once, so the tiles and the list already
        // exist.
        ASSERT_TRUE(screen->isViewLoaded());
    }

    ui::Point onScreen(const ui::View& view, ui::Point local) const { return view.convertPointToView(local, nullptr); }
    ui::Point centreOf(const ui::View& view) const { return onScreen(view, view.bounds().center()); }

    // A press held for the long-press time, moved in steps to `to`, then lifted.
    void longPress(ui::Point from, ui::Point to)
    {
        // Began, then the clock moves 0.01 past kLongPressDuration so the press counts as long,
        // then five Moved steps along a straight line, then Ended. For example, from (50, 75) to
        // (270, 75) the steps land at x 94, 138, 182, 226 and 270.
        window().sendTouch(ui::Touch::Phase::Began, from);
        advance(Screen::kLongPressDuration + 0.01);
        constexpr int kSteps = 5;
        for (int i = 1; i <= kSteps; ++i)
            window().sendTouch(ui::Touch::Phase::Moved,
                              { from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps });
        window().sendTouch(ui::Touch::Phase::Ended, to);
    }

    void enterEditMode()
    {
        // A long press that does not move, on the first tile; edit mode starts only when the press
        // ends.
        const auto tile = screen->selectedColumnArray.at(0);
        longPress(centreOf(*tile), centreOf(*tile));
        ASSERT_TRUE(screen->isShaking);
    }

    std::vector<std::string> tileTitles() const
    {
        std::vector<std::string> titles;
        for (const auto& tile : screen->selectedColumnArray)
            titles.push_back(tile->currentTitle());
        return titles;
    }

    // Tags, frames and titles of the tiles follow the shown group.
    void expectTilesInStep() const
    {
        // Tile i must have tag i, the frame tileFrame(i, 320) and the title of column i. This is
        // checked after every reorder, removal and addition.
        ASSERT_EQ(screen->selectedColumnArray.size(), screen->completingSelectionArray.size());
        for (size_t i = 0; i < screen->selectedColumnArray.size(); ++i) {
            const auto& tile = screen->selectedColumnArray[i];
            EXPECT_EQ(tile->tag(), static_cast<int>(i));
            EXPECT_EQ(tile->frame(), Screen::tileFrame(static_cast<int>(i), 320));
            EXPECT_EQ(tile->currentTitle(), screen->completingSelectionArray[i]->menu_title);
        }
    }

    // The back button is found by its picture name, "BACK".
    void tapBack() { ASSERT_TRUE(tapPicture("BACK")); }

    void tapRow(int row)
    {
        // The table gives no cell for a row it does not show, hence the ASSERT.
        auto cell = screen->showTableView->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(tapView(*cell));
    }

    std::shared_ptr<HomeStub> home;
    std::shared_ptr<Screen> screen;
};

// Tiles are 62.5 by 30, four to a row. Their x steps by 72.5 (62.5 plus a 10 gap) from 20, and
// their y steps by 50 from 60: tile 6 is in column 2 and row 1, so it sits at 165, 110. Four tiles
// take 280 points, which with 20 on each side makes up the 320. moreLabelY is 60 plus 50 per
// started row of tiles: 0 shown gives 60, 5 gives 160 and 9 gives 210.
TEST_F(CustomizeColumnTest, ColumnGeometryFor320PointsWide)
{
    struct Case {
        int index;
        ui::Rect frame;
    };
    const std::vector<Case> tiles {
        { 0, { 20, 60, 62.5, 30 } },   { 1, { 92.5, 60, 62.5, 30 } }, { 2, { 165, 60, 62.5, 30 } },
        { 3, { 237.5, 60, 62.5, 30 } }, { 4, { 20, 110, 62.5, 30 } },  { 5, { 92.5, 110, 62.5, 30 } },
        { 6, { 165, 110, 62.5, 30 } },  { 7, { 237.5, 110, 62.5, 30 } }, { 8, { 20, 160, 62.5, 30 } },
    };
    for (const auto& c : tiles)
        EXPECT_EQ(Screen::tileFrame(c.index, 320), c.frame) << "tile " << c.index;

    const std::vector<std::pair<size_t, double>> labels { { 0, 60 }, { 1, 110 }, { 4, 110 }, { 5, 160 },
                                                           { 7, 160 }, { 8, 160 }, { 9, 210 } };
    for (const auto& [shown, y] : labels)
        EXPECT_EQ(Screen::moreLabelY(shown), y) << shown << " shown";
}

// With no archive, opening writes the defaults (1 to 7 shown, 8 to 12 in the list) and shows them.
// The seven tiles take two rows, so the label is at 160, and the 40-high label puts the list at
// 200 with five rows of 64; the list's first row is column 8.
TEST_F(CustomizeColumnTest, OpeningWithoutTheFileWritesAndShowsTheDefaults)
{
    ASSERT_FALSE(ColumnArchive::exists());
    open();
    EXPECT_TRUE(ColumnArchive::exists());
    const auto stored = ColumnArchive::read();
    ASSERT_TRUE(stored);
    EXPECT_EQ(ids(stored->selectedColumn), range(1, 7));
    EXPECT_EQ(ids(stored->unSelectedColumn), range(8, 12));

    EXPECT_EQ(ids(screen->completingSelectionArray), range(1, 7));
    EXPECT_EQ(ids(screen->unSelectedColumnArray), range(8, 12));
    EXPECT_EQ(tileTitles(), (std::vector<std::string> { "爱校园", "耍应用", "搞活动", "迷你厅", "上WIFI", "买零食", "迎新生" }));
    expectTilesInStep();
    EXPECT_EQ(screen->moreLabel()->frame(), (ui::Rect { 10, 160, 300, 40 }));
    EXPECT_EQ(screen->showTableView->frame().y(), 200);
    EXPECT_EQ(screen->showTableView->numberOfRowsInSection(0), 5);
    EXPECT_FALSE(screen->isShaking);
    EXPECT_EQ(screen->view()->frame().y(), ui::NavigationController::kTopBarHeight) << "the view begins below the bar";

    auto row = screen->showTableView->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(row);
    auto* rowTitle = dynamic_cast<ui::Button*>(row->contentView()->viewWithTag(Screen::kRowTitleTag));
    ASSERT_TRUE(rowTitle);
    EXPECT_EQ(rowTitle->currentTitle(), "抱社团");
    EXPECT_EQ(rowTitle->frame(), (ui::Rect { 10, 0, 60, 64 }));
    EXPECT_FALSE(rowTitle->isUserInteractionEnabled());
    EXPECT_EQ(screen->showTableView->rectForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).height(), 64);

    // The left bar item is a custom view holding the back button followed by the title label.
    auto left = screen->navigationItem().leftBarButtonItem();
    ASSERT_TRUE(left && left->customView() && left->customView()->subviews().size() == 2);
    auto* back = dynamic_cast<ui::Button*>(left->customView()->subviews()[0].get());
    auto* title = dynamic_cast<ui::Label*>(left->customView()->subviews()[1].get());
    ASSERT_TRUE(back && title);
    EXPECT_EQ(back->displayPictureName(), "BACK");
    EXPECT_EQ(back->frame(), (ui::Rect { 0, 11, 20, 20 }));
    EXPECT_EQ(title->text(), "频道定制");
    EXPECT_EQ(title->frame(), (ui::Rect { 40, 6, 100, 30 }));
    EXPECT_EQ(screen->rightItem->customView()->displayText(), "完成");
}

// The list asks whether each row it displays can be edited, and asking shows
// "完成": with rows it shows at once, with none it waits for an edit.
TEST_F(CustomizeColumnTest, CompleteShowsOnceTheListDisplaysRows)
{
    struct Case {
        const char* name;
        size_t shown;
        bool completeShown;
    };
    // With seven columns shown the list has five rows to display, so "完成" shows at once; with all
    // twelve shown it has none, so "完成" waits for an edit.
    for (const Case& c : { Case { "five rows", 7, true }, Case { "no rows", 12, false } }) {
        SCOPED_TRACE(c.name);
        auto columns = ColumnArchive::defaultColumns();
        ColumnList all = columns.selectedColumn;
        all.insert(all.end(), columns.unSelectedColumn.begin(), columns.unSelectedColumn.end());
        // Splits the twelve default columns at `shown`: the first part becomes the shown group and
        // the rest the list.
        const ColumnSelection selection { { all.begin(), all.begin() + static_cast<long>(c.shown) },
                                          { all.begin() + static_cast<long>(c.shown), all.end() } };
        ASSERT_TRUE(ColumnArchive::write(selection));
        open();
        window().layoutIfNeeded();
        // Every list row fits on screen, so the number of visible cells equals the number of
        // columns not shown.
        EXPECT_EQ(screen->showTableView->visibleCells().size(), 12 - c.shown);
        EXPECT_EQ(screen->isCompleteButtonShown(), c.completeShown);
        TearDown();
        SetUp();
    }
}

TEST_F(CustomizeColumnTest, AFailedFirstWriteIsLoggedAndTheDefaultsStillShow)
{
    // A plain file takes the place of the documents directory, so the first write fails; the
    // screen logs the failure and still shows the defaults it holds in memory.
    std::filesystem::remove_all(foundation::Paths::documentsDir());
    std::ofstream(foundation::Paths::documentsDir()) << "a file where the documents directory belongs";
    foundation::LogCapture log;
    open();
    EXPECT_TRUE(log.contains("fail"));
    EXPECT_EQ(ids(screen->completingSelectionArray), range(1, 7));
    EXPECT_EQ(screen->selectedColumnArray.size(), 7u);
}

TEST_F(CustomizeColumnTest, FirstUseShowsTheGuideOnceAndATapPutsItAway)
{
    open(true);
    // The key is already set while the guide is still up, so it is written when the guide is shown
    // and not when the guide is put away.
    EXPECT_TRUE(foundation::UserDefaults::standard().boolForKey(Screen::kFirstUseKey));
    ASSERT_TRUE(screen->imageV);
    EXPECT_FALSE(screen->imageV->isHidden());
    EXPECT_TRUE(navigation()->isNavigationBarHidden());
    EXPECT_EQ(screen->imageV->frame(), screen->view()->bounds());

    ASSERT_TRUE(tapView(*screen->imageV));
    EXPECT_TRUE(screen->imageV->isHidden());
    EXPECT_FALSE(navigation()->isNavigationBarHidden());

    // A second customiser finds the key set and starts with the guide hidden and the bar shown.
    auto again = std::make_shared<Screen>();
    navigation()->pushViewController(again, false);
    EXPECT_TRUE(again->imageV->isHidden());
    EXPECT_FALSE(navigation()->isNavigationBarHidden());
}

TEST_F(CustomizeColumnTest, ALongPressShakesTheTilesAndEntersEditModeWhenItEnds)
{
    open();
    const auto tile = screen->selectedColumnArray[2];
    tapView(*tile);
    EXPECT_EQ(screen->selectedColumnArray.size(), 7u) << "a tap outside edit mode does nothing";

    // Once the press is long enough, every tile shakes at once: a rotation between -0.1 and 0.1
    // over 0.1 s, reversing and repeating forever. Edit mode itself waits for the end of the
    // press, and moves made during this first press drag nothing.
    window().sendTouch(ui::Touch::Phase::Began, centreOf(*tile));
    advance(Screen::kLongPressDuration + 0.01);
    for (const auto& shown : screen->selectedColumnArray) {
        const auto* shake = shown->layer().animationForKey(Screen::kShakeAnimationKey);
        ASSERT_TRUE(shake);
        EXPECT_EQ(shake->keyPath, "transform.rotation");
        EXPECT_DOUBLE_EQ(shake->fromValue, -0.1);
        EXPECT_DOUBLE_EQ(shake->toValue, 0.1);
        EXPECT_DOUBLE_EQ(shake->duration, 0.1);
        EXPECT_TRUE(shake->autoreverses);
        EXPECT_EQ(shake->repeatCount, ui::BasicAnimation::kForever);
    }
    EXPECT_FALSE(screen->isShaking) << "edit mode begins when the press ends";
    window().sendTouch(ui::Touch::Phase::Moved, onScreen(*tile, { 200, 200 }));
    EXPECT_EQ(tile->frame(), Screen::tileFrame(2, 320)) << "the first press moves nothing";
    window().sendTouch(ui::Touch::Phase::Ended, onScreen(*tile, { 200, 200 }));
    EXPECT_TRUE(screen->isShaking);
    EXPECT_TRUE(screen->isCompleteButtonShown());
    EXPECT_EQ(ids(screen->completingSelectionArray), range(1, 7));
}

TEST_F(CustomizeColumnTest, DroppingTileZeroOnTileThreeGivesOneTwoThreeZero)
{
    open();
    enterEditMode();
    // In edit mode, dropping tile 0 on tile 3 takes column 1 out and puts it back in at index 3,
    // so 1, 2, 3, 4 becomes 2, 3, 4, 1. The dragged tile moves to slot 3 with its transform and
    // alpha restored, and contain records that the drop landed on a tile.
    const auto dragged = screen->selectedColumnArray[0];
    longPress(centreOf(*dragged), centreOf(*screen->selectedColumnArray[3]));
    EXPECT_TRUE(screen->contain);
    EXPECT_EQ(ids(screen->completingSelectionArray), (std::vector<std::string> { "2", "3", "4", "1", "5", "6", "7" }));
    EXPECT_EQ(screen->selectedColumnArray[3], dragged);
    expectTilesInStep();
    EXPECT_TRUE(dragged->transform().isIdentity());
    EXPECT_EQ(dragged->alpha(), 1);
    EXPECT_TRUE(dragged->layer().animationForKey(Screen::kShakeAnimationKey)) << "it goes on shaking";
    EXPECT_TRUE(window().isUserInteractionEnabled()) << "a drop blocks no input";
}

TEST_F(CustomizeColumnTest, ADropOnNoTileRestoresTheOrder)
{
    open();
    enterEditMode();
    const auto dragged = screen->selectedColumnArray[1];
    const auto origin = dragged->center();
    // The point (160, 400) in the view lies below the grid, where there is no tile, so the tile
    // goes back to its centre and the order stays as it was.
    longPress(centreOf(*dragged), onScreen(*screen->view(), { 160, 400 }));
    EXPECT_FALSE(screen->contain);
    EXPECT_EQ(dragged->center(), origin);
    EXPECT_EQ(ids(screen->completingSelectionArray), range(1, 7));
    expectTilesInStep();
}

TEST_F(CustomizeColumnTest, RemovingAColumnPutsItFirstInTheListAndClosesTheGap)
{
    open();
    enterEditMode();
    const auto removed = screen->selectedColumnArray[2];
    // In edit mode, a tap on a tile moves its column to the front of the list, and the later tiles
    // close the gap at once. The removed tile fades to alpha 0 and input stays off for
    // kAnimationDuration; after that the tile leaves its superview and input comes back.
    ASSERT_TRUE(tapView(*removed));
    EXPECT_FALSE(window().isUserInteractionEnabled()) << "input waits for the animation";
    EXPECT_EQ(ids(screen->unSelectedColumnArray), (std::vector<std::string> { "3", "8", "9", "10", "11", "12" }));
    EXPECT_EQ(ids(screen->completingSelectionArray), (std::vector<std::string> { "1", "2", "4", "5", "6", "7" }));
    expectTilesInStep();
    EXPECT_EQ(removed->alpha(), 0);

    advance(Screen::kAnimationDuration);
    EXPECT_TRUE(window().isUserInteractionEnabled());
    EXPECT_EQ(removed->superview(), nullptr);
    EXPECT_EQ(screen->showTableView->numberOfRowsInSection(0), 6);

    // Down to four shown columns, the label and the list move up a row.
    for (int i = 0; i < 2; ++i) {
        tapView(*screen->selectedColumnArray.back());
        advance(Screen::kAnimationDuration);
    }
    EXPECT_EQ(ids(screen->completingSelectionArray), (std::vector<std::string> { "1", "2", "4", "5" }));
    EXPECT_EQ(ids(screen->unSelectedColumnArray), (std::vector<std::string> { "6", "7", "3", "8", "9", "10", "11", "12" }));
    EXPECT_EQ(screen->moreLabel()->frame().y(), 110);
    EXPECT_EQ(screen->showTableView->frame().y(), 150);
    expectTilesInStep();
}

TEST_F(CustomizeColumnTest, AllColumnsCanLeaveTheGrid)
{
    open();
    enterEditMode();
    // Removing every tile leaves an empty shown group, all twelve columns in the list and the
    // label at moreLabelY(0), which is 60.
    while (!screen->selectedColumnArray.empty()) {
        tapView(*screen->selectedColumnArray.front());
        advance(Screen::kAnimationDuration);
    }
    EXPECT_TRUE(screen->completingSelectionArray.empty());
    EXPECT_EQ(screen->unSelectedColumnArray.size(), 12u);
    EXPECT_EQ(screen->moreLabel()->frame().y(), 60);
}

TEST_F(CustomizeColumnTest, AddingAColumnAppendsItAlsoOutsideEditMode)
{
    open();
    // Row 1 is column 9, because row 0 is column 8. The models and "完成" change at once, and the
    // tile, titled "抢优惠" and with border width 1, arrives after the animation.
    tapRow(1);
    EXPECT_TRUE(screen->isCompleteButtonShown());
    EXPECT_FALSE(window().isUserInteractionEnabled());
    EXPECT_EQ(ids(screen->completingSelectionArray), (std::vector<std::string> { "1", "2", "3", "4", "5", "6", "7", "9" }));
    EXPECT_EQ(ids(screen->unSelectedColumnArray), (std::vector<std::string> { "8", "10", "11", "12" }));
    EXPECT_EQ(screen->showTableView->numberOfRowsInSection(0), 4);
    EXPECT_EQ(screen->selectedColumnArray.size(), 7u) << "the tile joins when it has landed";

    advance(Screen::kAnimationDuration);
    EXPECT_TRUE(window().isUserInteractionEnabled());
    ASSERT_EQ(screen->selectedColumnArray.size(), 8u);
    const auto added = screen->selectedColumnArray.back();
    EXPECT_EQ(added->currentTitle(), "抢优惠");
    EXPECT_EQ(added->layer().borderWidth(), 1);
    EXPECT_FALSE(added->layer().animationForKey(Screen::kShakeAnimationKey)) << "no shaking outside edit mode";
    EXPECT_EQ(screen->moreLabel()->frame().y(), 160);
    expectTilesInStep();

    // The ninth column opens a third row; in edit mode the new tile shakes.
    enterEditMode();
    // A ninth column starts a third row: the label moves to 210 and the list to 250.
    tapRow(0);
    EXPECT_EQ(screen->moreLabel()->frame().y(), 210);
    EXPECT_EQ(screen->showTableView->frame().y(), 250);
    advance(Screen::kAnimationDuration);
    EXPECT_TRUE(screen->selectedColumnArray.back()->layer().animationForKey(Screen::kShakeAnimationKey));
    expectTilesInStep();

    // The new tile is a full tile: in edit mode a tap removes it again.
    tapView(*screen->selectedColumnArray.back());
    advance(Screen::kAnimationDuration);
    EXPECT_EQ(ids(screen->unSelectedColumnArray).front(), "8");
}

TEST_F(CustomizeColumnTest, CompleteSavesBothGroupsAndStopsTheShaking)
{
    open();
    enterEditMode();
    // Tile 0 sends column 1 to the list head, so the list becomes 1, 8, 9, 10, 11, 12 and row 3 is
    // column 10; the save then stores 2 to 7 plus 10, and 1, 8, 9, 11, 12.
    tapView(*screen->selectedColumnArray[0]);
    advance(Screen::kAnimationDuration);
    tapRow(3);
    advance(Screen::kAnimationDuration);
    ASSERT_TRUE(tap("完成"));

    EXPECT_FALSE(screen->isShaking);
    EXPECT_FALSE(screen->isCompleteButtonShown());
    for (const auto& tile : screen->selectedColumnArray)
        EXPECT_FALSE(tile->layer().animationForKey(Screen::kShakeAnimationKey));
    const auto stored = ColumnArchive::read();
    ASSERT_TRUE(stored);
    EXPECT_EQ(ids(stored->selectedColumn), (std::vector<std::string> { "2", "3", "4", "5", "6", "7", "10" }));
    EXPECT_EQ(ids(stored->unSelectedColumn), (std::vector<std::string> { "1", "8", "9", "11", "12" }));
    EXPECT_EQ(stored->selectedColumn.back()->menu_imageName, "HMusic");
}

TEST_F(CustomizeColumnTest, ARecordWithAMissingKeyComesBackWithoutThatValue)
{
    auto selection = ColumnArchive::defaultColumns();
    // Builds the archive of the defaults and removes menu_imageName from the first record in its
    // $objects array that has it; the dropped flag keeps it to that one record. Column 1 then
    // loads with an empty image name while column 2 keeps "PlayApp", and a save keeps both the
    // order and the empty name.
    auto archive = ColumnArchive::archivedRoot(selection);
    auto* objects = std::get_if<foundation::PlistValue::Array>(&std::get<foundation::PlistValue::Dict>(archive.value)["$objects"].value);
    ASSERT_TRUE(objects);
    bool dropped = false;
    for (auto& object : *objects) {
        auto* dict = object.as<foundation::PlistValue::Dict>();
        if (dict && dict->contains("menu_imageName") && !dropped) {
            dict->erase("menu_imageName");
            dropped = true;
        }
    }
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(foundation::PropertyList::write(ColumnArchive::defaultPath(), archive, foundation::PlistFormat::Binary));

    open();
    ASSERT_EQ(screen->completingSelectionArray.size(), 7u);
    EXPECT_EQ(screen->completingSelectionArray[0]->menu_id, "1");
    EXPECT_EQ(screen->completingSelectionArray[0]->menu_title, "爱校园");
    EXPECT_EQ(screen->completingSelectionArray[0]->menu_imageName, "");
    EXPECT_EQ(screen->completingSelectionArray[1]->menu_imageName, "PlayApp");

    ASSERT_TRUE(tap("完成"));
    const auto stored = ColumnArchive::read();
    ASSERT_TRUE(stored);
    EXPECT_EQ(ids(stored->selectedColumn), range(1, 7));
    EXPECT_EQ(stored->selectedColumn[0]->menu_imageName, "");
    EXPECT_EQ(ids(stored->unSelectedColumn), range(8, 12));
}

TEST_F(CustomizeColumnTest, ACorruptOrForeignFileGivesTheDefaults)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    // Junk, a cut-off binary header, a property list of another shape and an empty file each log
    // "does not decode" and give the defaults; a save then writes a readable file in their place.
    const std::vector<Case> cases {
        { "junk", "this is not a property list \x01\x02\x03" },
        { "truncated binary plist", "bplist00\xd1\x01\x02" },
        { "foreign plist", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict><key>selectedColumn</key>"
                           "<array><string>1</string></array></dict></plist>" },
        { "empty", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The directory is created in every case so that the bad bytes can be written before
        // open().
        std::filesystem::create_directories(foundation::Paths::documentsDir());
        std::ofstream(ColumnArchive::defaultPath(), std::ios::binary) << c.bytes;
        foundation::LogCapture log;
        open();
        EXPECT_EQ(ids(screen->completingSelectionArray), range(1, 7));
        EXPECT_EQ(ids(screen->unSelectedColumnArray), range(8, 12));
        EXPECT_EQ(screen->selectedColumnArray.size(), 7u);
        EXPECT_TRUE(log.contains("does not decode"));
        ASSERT_TRUE(tap("完成"));
        const auto saved = ColumnArchive::read();
        ASSERT_TRUE(saved) << "the save rewrites the file";
        EXPECT_EQ(ids(saved->selectedColumn), range(1, 7));
        TearDown();
        SetUp();
    }
}

TEST_F(CustomizeColumnTest, AFailedSaveIsLoggedAndSaidAndTheEditGoesOn)
{
    // With a directory at the archive path, the save fails: it is logged, an alert shows its
    // title, message and button joined by "|", and edit mode carries on.
    std::filesystem::create_directories(ColumnArchive::defaultPath()); // a directory where the file belongs
    open();
    enterEditMode();
    foundation::LogCapture log;
    ASSERT_TRUE(tap("完成"));
    EXPECT_TRUE(log.contains("could not be saved"));
    EXPECT_EQ(visibleAlert(), "提示|保存失败|确定");
    // Nothing was kept, so nothing looks kept: the tiles shake and "完成" stays.
    EXPECT_TRUE(screen->isShaking);
    EXPECT_TRUE(screen->isCompleteButtonShown());
    for (const auto& tile : screen->selectedColumnArray)
        EXPECT_TRUE(tile->layer().animationForKey(Screen::kShakeAnimationKey));
}

TEST_F(CustomizeColumnTest, BackWithNothingUnsavedHandsTheShownGroupToTheHomeScreen)
{
    open();
    enterEditMode();
    // After the reorder is saved, back hands the shown order to the delegate exactly once and then
    // pops to the home stub.
    longPress(centreOf(*screen->selectedColumnArray[0]), centreOf(*screen->selectedColumnArray[3]));
    tap("完成");
    tapBack();
    ASSERT_EQ(home->received.size(), 1u);
    EXPECT_EQ(ids(home->received[0]), (std::vector<std::string> { "2", "3", "4", "1", "5", "6", "7" }));
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation()->topViewController(), home);
}

TEST_F(CustomizeColumnTest, BackWhileCompleteIsShownLeavesTheHomeScreenAndTheFileAlone)
{
    open();
    const auto before = ColumnArchive::read();
    // Adding a row leaves an unsaved change with "完成" showing, so back hands nothing over and
    // leaves the file as it was.
    tapRow(0);
    advance(Screen::kAnimationDuration);
    ASSERT_TRUE(screen->isCompleteButtonShown());
    tapBack();
    EXPECT_TRUE(home->received.empty());
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation()->topViewController(), home);
    const auto after = ColumnArchive::read();
    ASSERT_TRUE(before && after);
    EXPECT_EQ(ids(after->selectedColumn), ids(before->selectedColumn));
    EXPECT_EQ(ids(after->unSelectedColumn), ids(before->unSelectedColumn));
}

TEST_F(CustomizeColumnTest, BackSendsNothingToADelegateThatDoesNotAnswer)
{
    open();
    // A delegate that declines gets no columns, yet back still pops to it.
    home->takesColumns = false;
    tapBack();
    EXPECT_TRUE(home->received.empty());
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_EQ(navigation()->topViewController(), home);
}

} // namespace

/*
 * Checks a collection view with a flow layout: where items are placed, how many cells exist and
 * are reused as the content offset changes, selection by tap and by call, reloads, and a paging
 * screen built on a collection view controller. The fixture's build makes a CollectionView over
 * the shared layout, with Items as both data source and delegate, and counts each new cell in
 * made. frameOf reads an item's layout attributes, and textAt reads the label of a live cell.
 * Tests set the layout's properties and items->counts before calling build.
 */
#include "Platform/UI/Lists/CollectionView.h"
#include "Platform/UI/Lists/CollectionViewController.h"
#include "Platform/UI/Lists/CollectionViewFlowLayout.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/LayoutRegistry.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace ui;

// A cell that shows its item's name.
class NamedCell : public CollectionViewCell {
public:
    NamedCell()
    {
        label = make<Label>();
        // The label is placed in the content view, so the text set by the data source shows in the
        // cell.
        contentView()->addSubview(label);
    }
    std::string className() const override { return "NamedCell"; }
    LabelPtr label;
};

// The items of a screen per section, sizes by item, and a log of delegate calls.
struct Items : CollectionViewDataSource, CollectionViewDelegateFlowLayout {
    // One section with no items by default; sizes and lineSpacing override the layout only for the
    // keys they hold.
    std::vector<int> counts { 0 };
    std::map<IndexPath, Size> sizes;
    std::map<int, double> lineSpacing;
    std::vector<std::string> calls;
    int asked { 0 };

    int numberOfSectionsInCollectionView(CollectionView&) override { return static_cast<int>(counts.size()); }
    int numberOfItemsInSection(CollectionView&, int section) override { return counts[static_cast<size_t>(section)]; }
    CollectionViewCellPtr cellForItemAtIndexPath(CollectionView& view, const IndexPath& path) override
    {
        ++asked;
        // The view hands out a cell from the registered builder or one it is reusing; if the cast
        // fails, no text is set and the cell is returned as is.
        auto cell = std::dynamic_pointer_cast<NamedCell>(view.dequeueReusableCellWithReuseIdentifier("Cell", path));
        if (cell)
            cell->label->setText(std::to_string(path.section) + "/" + std::to_string(path.item()));
        return cell;
    }
    std::optional<Size> sizeForItemAtIndexPath(CollectionView&, CollectionViewLayout&, const IndexPath& path) override
    {
        auto it = sizes.find(path);
        // nullopt leaves the layout's own item size in force.
        return it == sizes.end() ? std::nullopt : std::optional<Size>(it->second);
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, CollectionViewLayout&, int section) override
    {
        auto it = lineSpacing.find(section);
        return it == lineSpacing.end() ? std::nullopt : std::optional<double>(it->second);
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override
    {
        calls.push_back("select " + std::to_string(path.item()));
    }
    void didDeselectItemAtIndexPath(CollectionView&, const IndexPath& path) override
    {
        calls.push_back("deselect " + std::to_string(path.item()));
    }
};

class CollectionViewTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    CollectionViewFlowLayoutPtr layout = std::make_shared<CollectionViewFlowLayout>();
    CollectionViewPtr collection;
    std::shared_ptr<Items> items = std::make_shared<Items>();
    // Delivers taps and drags to the root view in root coordinates.
    TouchDispatcher touches { root };
    int made { 0 };

    // A collection view of the given size in the root view, its cells counted as they are built.
    void build(Size size)
    {
        // Each call builds a new collection view over the same layout object and adds it to root;
        // a test that builds more than once removes the old one first.
        collection = make<CollectionView>(Rect { { 0, 0 }, size }, layout);
        collection->registerCellBuilder("Cell", [this] {
            ++made;
            return make<NamedCell>();
        });
        collection->setDataSource(items);
        collection->setDelegate(items);
        root->addSubview(collection);
    }

    Rect frameOf(int item, int section = 0)
    {
        auto attributes = collection->layoutAttributesForItemAtIndexPath(IndexPath::forItem(item, section));
        // An item with no attributes yields a -1 rectangle, so any expected frame fails against
        // it.
        return attributes ? attributes->frame : Rect { -1, -1, -1, -1 };
    }

    std::string textAt(int item)
    {
        auto cell = std::dynamic_pointer_cast<NamedCell>(collection->cellForItemAtIndexPath(IndexPath::forItem(item, 0)));
        // "(none)" means the item has no live cell, because it is off screen.
        return cell ? cell->label->text() : "(none)";
    }
};

TEST_F(CollectionViewTest, HorizontalPagesOfTheFrameSizeLieSideBySide)
{
    layout->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    layout->setItemSize({ 320, 568 });
    items->counts = { 5 };
    build({ 320, 568 });
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(frameOf(i), (Rect { 320.0 * i, 0, 320, 568 })) << i;
    EXPECT_EQ(collection->contentSize(), (Size { 1600, 568 }));
    EXPECT_EQ(collection->visibleCells().size(), 1u);
    // Offset 160 shows the right half of page 0 and the left half of page 1, so both items are
    // visible.
    collection->setContentOffset({ 160, 0 });
    EXPECT_EQ(collection->indexPathsForVisibleItems(), (std::vector<IndexPath> { { 0, 0 }, { 0, 1 } }));
    // At 1280 only page 4 shows; cells from pages that scrolled away are reused, so no more than
    // the two cells built so far are ever made.
    collection->setContentOffset({ 1280, 0 });
    EXPECT_EQ(textAt(4), "0/4");
    EXPECT_EQ(textAt(0), "(none)");
    EXPECT_EQ(made, 2); // the pages that left the view were handed out again
}

TEST_F(CollectionViewTest, VerticalGridWrapsAndSpreadsFullLines)
{
    struct Case {
        double width;
        int count;
        std::vector<Rect> expected;
    };
    const std::vector<Case> cases {
        // Three items fit exactly; the fourth wraps and, alone on its line, is centred.
        { 320, 4, { { 0, 0, 100, 100 }, { 110, 0, 100, 100 }, { 220, 0, 100, 100 }, { 110, 110, 100, 100 } } },
        // 30 points to spare: the gaps of a full line grow to 15.
        { 330, 3, { { 0, 0, 100, 100 }, { 115, 0, 100, 100 }, { 230, 0, 100, 100 } } },
        // Two fit, with the rest spread between them.
        { 300, 4, { { 0, 0, 100, 100 }, { 200, 0, 100, 100 }, { 0, 110, 100, 100 }, { 200, 110, 100, 100 } } },
    };
    // No spacings are set, so the layout's defaults apply; the first case shows 10 between items
    // when nothing is spare: 3 × 100 + 2 × 10 = 320.
    layout->setItemSize({ 100, 100 });
    for (const auto& c : cases) {
        items->counts = { c.count };
        build({ c.width, 400 });
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(frameOf(static_cast<int>(i)), c.expected[i]) << "width " << c.width << " item " << i;
        // Removed so that the next build's view is the only one in root.
        collection->removeFromSuperview();
    }
}

TEST_F(CollectionViewTest, SectionsFollowEachOtherWithinTheirInsets)
{
    layout->setItemSize({ 100, 50 });
    // The inset puts the first item at x 5, y 10, with 20 below the section.
    layout->setSectionInset({ 10, 5, 20, 5 });
    items->counts = { 2, 0, 1 };
    build({ 320, 400 });
    EXPECT_EQ(frameOf(0, 0), (Rect { 5, 10, 100, 50 }));
    // The two items are spread to the insets: 320 − 5 − 100 = 215.
    EXPECT_EQ(frameOf(1, 0), (Rect { 215, 10, 100, 50 }));
    // Section 0 ends at 10 + 50 + 20; the empty section 1 still has its insets (30).
    EXPECT_EQ(frameOf(0, 2), (Rect { 110, 80 + 30 + 10, 100, 50 }));
    // Section 2's item ends at 120 + 50 = 170, plus its 20 bottom inset; the width is the view's
    // own.
    EXPECT_EQ(collection->contentSize(), (Size { 320, 120 + 50 + 20 }));
}

TEST_F(CollectionViewTest, DelegateAnswersOverrideTheLayoutsProperties)
{
    layout->setItemSize({ 100, 100 });
    layout->setMinimumLineSpacing(10);
    items->counts = { 5 };
    // Item 1 is 100 × 40 and item 3 is 320 × 60; section 0's line spacing of 0 replaces the
    // layout's 10.
    items->sizes = { { { 0, 1 }, { 100, 40 } }, { { 0, 3 }, { 320, 60 } } };
    items->lineSpacing = { { 0, 0 } };
    build({ 320, 400 });
    // Item 1 is shorter than its line and sits in its middle.
    EXPECT_EQ(frameOf(1), (Rect { 110, 30, 100, 40 }));
    // Filling the width, item 3 takes a line of its own at y 100, with no line spacing; item 4
    // then starts at 160, centred at x 110, which makes the content height 160 + 100 = 260.
    EXPECT_EQ(frameOf(3), (Rect { 0, 100, 320, 60 }));
    EXPECT_EQ(frameOf(4), (Rect { 110, 160, 100, 100 }));
    EXPECT_EQ(collection->contentSize().height, 260);
}

TEST_F(CollectionViewTest, OnlyVisibleItemsExistAndCellsAreReused)
{
    layout->setItemSize({ 100, 100 });
    items->counts = { 300 };
    build({ 320, 440 });
    // At 440 high, lines start at 0, 110, 220 and 330, so four lines of three items are visible.
    EXPECT_EQ(collection->visibleCells().size(), 12u); // four lines of three
    EXPECT_EQ(made, 12);
    // 300 items make 100 lines, 110 apart, less the gap after the last: 100 × 110 − 10.
    EXPECT_EQ(collection->contentSize().height, 100 * 110 - 10);
    collection->selectItemAtIndexPath({ 0, 1 }, false, CollectionViewScrollPosition::None);
    auto firstCell = collection->cellForItemAtIndexPath({ 0, 1 });
    ASSERT_TRUE(firstCell);
    EXPECT_TRUE(firstCell->isSelected());

    collection->setContentOffset({ 0, 110 * 50 });
    EXPECT_EQ(textAt(150), "0/150");
    EXPECT_EQ(textAt(1), "(none)");
    EXPECT_LE(made, 15);
    // The reused cell now shows another item, so it no longer shows selected; the selection stays
    // with the index path.
    EXPECT_FALSE(firstCell->isSelected()); // prepared for its new item

    collection->setContentOffset({ 0, 0 });
    // Scrolling back, the cell given to item 1 shows it selected again.
    EXPECT_TRUE(collection->cellForItemAtIndexPath({ 0, 1 })->isSelected());
    EXPECT_LE(made, 15);
}

TEST_F(CollectionViewTest, ATapSelectsTheItemAndCallsTheDelegate)
{
    layout->setItemSize({ 100, 100 });
    items->counts = { 9 };
    build({ 320, 440 });
    touches.tap({ 150, 150 });
    EXPECT_EQ(items->calls, std::vector<std::string> { "select 4" });
    EXPECT_EQ(collection->indexPathsForSelectedItems(), std::vector<IndexPath> { IndexPath::forItem(4, 0) });
    EXPECT_TRUE(collection->cellForItemAtIndexPath({ 0, 4 })->isSelected());

    // With single selection, tapping item 0 first deselects item 4, so the delegate hears the
    // deselect before the select.
    touches.tap({ 20, 20 });
    EXPECT_EQ(items->calls, (std::vector<std::string> { "select 4", "deselect 4", "select 0" }));
    EXPECT_FALSE(collection->cellForItemAtIndexPath({ 0, 4 })->isSelected());

    items->calls.clear();
    collection->setAllowsMultipleSelection(true);
    // With multiple selection on, tapping a selected item deselects it; item 0 stays selected.
    touches.tap({ 150, 150 });
    touches.tap({ 150, 150 });
    EXPECT_EQ(items->calls, (std::vector<std::string> { "select 4", "deselect 4" }));
    EXPECT_EQ(collection->indexPathsForSelectedItems(), std::vector<IndexPath> { IndexPath::forItem(0, 0) });

    items->calls.clear();
    // With selection off, taps reach no delegate method.
    collection->setAllowsSelection(false);
    touches.tap({ 150, 150 });
    EXPECT_TRUE(items->calls.empty());
}

TEST_F(CollectionViewTest, ADragScrollsWithoutSelecting)
{
    layout->setItemSize({ 100, 100 });
    items->counts = { 60 };
    build({ 320, 440 });
    // A drag 200 points up over 10 steps scrolls the content and is not taken as a tap.
    touches.drag({ 150, 300 }, { 150, 100 }, 10);
    EXPECT_TRUE(items->calls.empty());
    EXPECT_GT(collection->contentOffset().y, 0);
}

TEST_F(CollectionViewTest, ReloadWithFewerItemsDropsSelectionAndCellsOutOfRange)
{
    layout->setItemSize({ 100, 100 });
    items->counts = { 9 };
    build({ 320, 440 });
    // In single mode, selecting item 1 replaces item 7; multiple mode then adds item 7 back, and
    // the reload to two items drops it.
    collection->selectItemAtIndexPath({ 0, 7 }, false, CollectionViewScrollPosition::None);
    collection->selectItemAtIndexPath({ 0, 1 }, false, CollectionViewScrollPosition::None);
    collection->setAllowsMultipleSelection(true);
    collection->selectItemAtIndexPath({ 0, 7 }, false, CollectionViewScrollPosition::None);
    items->counts = { 2 };
    collection->reloadData();
    EXPECT_EQ(collection->visibleCells().size(), 2u);
    EXPECT_EQ(collection->indexPathsForSelectedItems(), std::vector<IndexPath> { IndexPath::forItem(1, 0) });
    EXPECT_EQ(collection->numberOfItemsInSection(0), 2);
    // A section past the end reports no items.
    EXPECT_EQ(collection->numberOfItemsInSection(5), 0);
    // With no sections there are no cells and the content height is zero.
    items->counts = {};
    collection->reloadData();
    EXPECT_EQ(collection->numberOfSections(), 0);
    EXPECT_TRUE(collection->visibleCells().empty());
    EXPECT_EQ(collection->contentSize().height, 0);
}

TEST_F(CollectionViewTest, NewCellsStayBelowViewsTheScreenAddedToTheCollectionView)
{
    layout->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    layout->setItemSize({ 320, 400 });
    layout->setMinimumLineSpacing(0);
    items->counts = { 3 };
    build({ 320, 400 });
    auto dots = make<View>(Rect { 100, 350, 120, 20 });
    // New cells brought in by scrolling are inserted below this view, so it stays the last
    // subview.
    collection->addSubview(dots);
    collection->setContentOffset({ 640, 0 });
    EXPECT_EQ(collection->subviews().back(), dots);
}

// A screen like the guide pages: a collection view controller answering its own questions.
class Pages : public CollectionViewController {
public:
    explicit Pages(CollectionViewLayoutPtr layout) : CollectionViewController(std::move(layout)) {}
    // One page for each name.
    std::vector<std::string> pictures { "a", "b", "c" };
    std::vector<double> scrolledTo;

    void viewDidLoad() override
    {
        // Registered after the data source was named in loadView.
        collectionView()->registerCellBuilder("Cell", [] { return make<NamedCell>(); });
        collectionView()->setPagingEnabled(true);
    }
    int numberOfItemsInSection(CollectionView&, int) override { return static_cast<int>(pictures.size()); }
    CollectionViewCellPtr cellForItemAtIndexPath(CollectionView& view, const IndexPath& path) override
    {
        auto cell = std::dynamic_pointer_cast<NamedCell>(view.dequeueReusableCellWithReuseIdentifier("Cell", path));
        cell->label->setText(pictures[static_cast<size_t>(path.item())]);
        return cell;
    }
    std::optional<Size> sizeForItemAtIndexPath(CollectionView& view, CollectionViewLayout&, const IndexPath&) override
    {
        // Each item is the size of the collection view's frame, and with the zero spacings below,
        // the pages lie edge to edge.
        return view.frame().size;
    }
    std::optional<double> minimumLineSpacingForSectionAtIndex(CollectionView&, CollectionViewLayout&, int) override { return 0; }
    std::optional<double> minimumInteritemSpacingForSectionAtIndex(CollectionView&, CollectionViewLayout&, int) override
    {
        return 0;
    }
    // Records the x offset at each scroll callback.
    void scrollViewDidScroll(ScrollView& view) override { scrolledTo.push_back(view.contentOffset().x); }
};

TEST_F(CollectionViewTest, AControllerScreenPagesAndHearsTheScrollCallbacks)
{
    auto flow = std::make_shared<CollectionViewFlowLayout>();
    flow->setScrollDirection(CollectionViewScrollDirection::Horizontal);
    auto pages = std::make_shared<Pages>(flow);
    auto window = make<Window>(Rect { 0, 0, 320, 568 });
    // Showing the controller in the key window loads its view, so collectionView() is set before
    // the checks below.
    window->setRootViewController(pages);
    window->makeKeyAndVisible();
    auto view = pages->collectionView();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->dataSource(), pages.get());
    EXPECT_EQ(view->collectionViewLayoutPtr(), flow);
    // Three pages, each 320 wide, give 960.
    EXPECT_EQ(view->contentSize(), (Size { 960, 568 }));
    auto first = std::dynamic_pointer_cast<NamedCell>(view->cellForItemAtIndexPath({ 0, 0 }));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->label->text(), "a");
    EXPECT_EQ(first->reuseIdentifier(), "Cell");

    TouchDispatcher windowTouches { window };
    // With paging on, a 200-point drag to the left ends on the next page boundary at 320, and the
    // last scroll callback sees that offset.
    windowTouches.drag({ 250, 300 }, { 50, 300 }, 10);
    EXPECT_EQ(view->contentOffset(), (Point { 320, 0 }));
    ASSERT_FALSE(pages->scrolledTo.empty());
    EXPECT_EQ(pages->scrolledTo.back(), 320);
    auto second = std::dynamic_pointer_cast<NamedCell>(view->cellForItemAtIndexPath({ 0, 1 }));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->label->text(), "b");
    // Once deceleration has finished, only page 1 is left visible.
    advance(ScrollView::kDecelerationDuration + 0.01);
    EXPECT_EQ(view->visibleCells().size(), 1u);
}

TEST_F(CollectionViewTest, CellsComeFromARegisteredLayout)
{
    // Registered factories return a plain View, so the cell is cast up to View to match.
    LayoutRegistry::registerLayout("TestPictureCell", [] { return std::static_pointer_cast<View>(make<NamedCell>()); });
    LayoutRegistry::registerLayout("TestPlainView", [] { return make<View>(); });
    layout->setItemSize({ 100, 100 });
    items->counts = { 1 };
    build({ 320, 440 });
    // Dequeuing "Cell" now yields the layout's NamedCell, which textAt confirms after the reload.
    collection->registerCellLayout("TestPictureCell", "Cell");
    collection->reloadData();
    EXPECT_EQ(textAt(0), "0/0");
    // A layout whose root is no cell gives no cell; the item still shows an empty one.
    collection->registerCellLayout("TestPlainView", "Other");
    EXPECT_EQ(collection->dequeueReusableCellWithReuseIdentifier("Other", { 0, 0 }), nullptr);
    EXPECT_EQ(collection->dequeueReusableCellWithReuseIdentifier("Unknown", { 0, 0 }), nullptr);
    // The registry is reached through static calls, so both names are registered again with empty
    // factories before the test ends.
    LayoutRegistry::registerLayout("TestPictureCell", std::function<std::shared_ptr<View>()> {});
    LayoutRegistry::registerLayout("TestPlainView", std::function<std::shared_ptr<View>()> {});
}

} // namespace

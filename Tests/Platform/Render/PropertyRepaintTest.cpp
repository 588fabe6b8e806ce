/*
 * Checks that views, tables and collections redraw a property changed after a paint. SetUp builds
 * a 320×400 window holding a red box with a green child hanging out of it, a ten-row table and a
 * ten-item collection, all fed by one Lists object, and paints it once at scale 2. Each case then
 * changes one property, expects the window's subtree to be marked for display, paints, and reads
 * pixels or cell geometry to see the change. A second test sets properties to their current values
 * and expects neither display nor layout to be marked.
 */
#include "Platform/Render/Painter.h"
#include "Platform/UI/Lists/CollectionView.h"
#include "Platform/UI/Lists/CollectionViewFlowLayout.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Views/Window.h"
#include "Tests/Support/PlatformTest.h"

#include <functional>

namespace {

using namespace ui;

// Ten plain rows, and ten items of a collection.
struct Lists : TableViewDataSource, CollectionViewDataSource {
    // Both lists ignore the section and report ten entries.
    int numberOfRowsInSection(TableView&, int) override { return 10; }
    TableViewCellPtr cellForRowAtIndexPath(TableView& table, const IndexPath&) override
    {
        // Reuses a queued "Row" cell when the table has one, else builds a new default-style cell
        // with the same identifier.
        auto cell = table.dequeueReusableCellWithIdentifier("Row");
        return cell ? cell : make<TableViewCell>(TableViewCellStyle::Default, "Row");
    }
    int numberOfItemsInSection(CollectionView&, int) override { return 10; }
    CollectionViewCellPtr cellForItemAtIndexPath(CollectionView& collection, const IndexPath& path) override
    {
        // Returns the dequeued cell as is; the builder registered for "Item" in SetUp is what
        // supplies cells when none is queued.
        return collection.dequeueReusableCellWithReuseIdentifier("Item", path);
    }
};

// A property set after the first paint is on screen at the next one, with
// nothing else changed to bring it there.
class PropertyRepaintTest : public testsupport::PlatformTest {
protected:
    void SetUp() override
    {
        PlatformTest::SetUp();
        window->setHidden(false);
        window->setBackgroundColor(Color::white());
        box->setBackgroundColor(Color::red());
        overhang->setBackgroundColor(Color::green());
        // The overhang is added before the single paint at the end of SetUp, so the first frame
        // already shows it sticking out of the box.
        box->addSubview(overhang);
        window->addSubview(box);
        table->setDataSource(WeakRef<TableViewDataSource>(lists));
        window->addSubview(table);
        collection->registerCellBuilder("Item", [] { return make<CollectionViewCell>(); });
        collection->setDataSource(WeakRef<CollectionViewDataSource>(lists));
        window->addSubview(collection);
        // Painting here means every test starts from a frame on screen with nothing marked, which
        // both tests rely on before their first change.
        paint();
    }

    void paint() { painter.paint(*window, surface); }
    uint32_t pixelAt(double x, double y) const
    {
        // The painter draws at scale 2 into a 640×800 surface, so point (80, 65) reads surface
        // pixel (160, 130); the mask drops the top byte so only the three colour bytes are
        // compared.
        return surface.pixel(static_cast<int>(x * 2), static_cast<int>(y * 2)) & 0xFFFFFFu;
    }
    TableViewCellPtr firstRow() const { return table->cellForRowAtIndexPath({ 0, 0 }); }
    CollectionViewCellPtr firstItem() const { return collection->cellForItemAtIndexPath({ 0, 0 }); }
    // The collection is made with a null layout, and the cast assumes the layout it then holds is
    // a flow layout.
    CollectionViewFlowLayout& flow() const { return static_cast<CollectionViewFlowLayout&>(collection->collectionViewLayout()); }

    std::shared_ptr<Window> window = make<Window>(Rect { 0, 0, 320, 400 });
    ViewPtr box = make<View>(Rect { 10, 10, 60, 60 });
    ViewPtr overhang = make<View>(Rect { 50, 50, 40, 40 }); // out of the box to the lower right
    TableViewPtr table = make<TableView>(Rect { 100, 0, 220, 200 });
    CollectionViewPtr collection = make<CollectionView>(Rect { 0, 200, 320, 200 }, nullptr);
    std::shared_ptr<Lists> lists = std::make_shared<Lists>();
    // Twice the window's 320×400 points, matching the painter's scale of 2.
    render::Surface surface { 640, 800 };
    render::Painter painter { 2 };
};

TEST_F(PropertyRepaintTest, APropertySetAfterThePaintIsSeenAtTheNextPaint)
{
    constexpr uint32_t red = 0xFF0000u, blue = 0x0000FFu, green = 0x00FF00u;
    // The box spans 10–70 in window points and the overhang 60–100, so (80, 65) lies only in the
    // overhang; it must be green first for the masksToBounds case to show it hidden.
    ASSERT_EQ(pixelAt(80, 65), green) << "the overhang shows before the box masks it";
    // Each case pairs one change with a check that reads the result back from the surface or from
    // cell and layout geometry after the next paint.
    struct Case {
        const char* name;
        std::function<void()> change;
        // Box checks use window points: (10.5, 10.5) is the box's top-left corner, cut away by a
        // radius of 20 while (40, 40) at its centre stays red, and x 11 lies inside a 4-point
        // border starting at the box's left edge, x 10.
        std::function<bool()> seen;
    };
    // Cases run in order on the same views and each change stays, so later checks build on earlier
    // ones: the line-spacing case expects item 3 to open a new line at y 40 because the item size
    // case just before made items 90×40, and the accessory case needs a first row to exist; 220 is
    // the table's full width, which the content view should no longer fill.
    const Case cases[] = {
        { "layer corner radius", [&] { box->layer().setCornerRadius(20); },
          [&] { return pixelAt(10.5, 10.5) != red && pixelAt(40, 40) == red; } },
        { "layer border", [&] { box->layer().setBorderWidth(4), box->layer().setBorderColor(Color::blue()); },
          [&] { return pixelAt(11, 40) == blue; } },
        { "layer masks to bounds", [&] { box->layer().setMasksToBounds(true); },
          [&] { return pixelAt(80, 65) != green; } },
        { "table row height", [&] { table->setRowHeight(60); },
          [&] { return firstRow() && firstRow()->frame().height() == 60 && table->rectForRowAtIndexPath({ 0, 1 }).y() == 60; } },
        { "table separator style", [&] { table->setSeparatorStyle(TableViewCellSeparatorStyle::None); },
          [&] { return firstRow() && !firstRow()->showsSeparator(); } },
        { "table separator inset", [&] { table->setSeparatorInset({ 0, 30, 0, 0 }); },
          [&] { return firstRow() && firstRow()->separatorInset().left == 30; } },
        { "cell accessory", [&] { firstRow()->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator); },
          [&] { return firstRow()->contentView()->frame().width() < 220; } },
        { "flow item size", [&] { flow().setItemSize({ 90, 40 }); },
          [&] { return firstItem() && firstItem()->frame().size == (Size { 90, 40 }); } },
        { "flow line spacing", [&] { flow().setMinimumLineSpacing(0); },
          [&] { return collection->layoutAttributesForItemAtIndexPath({ 0, 3 })->frame.y() == 40; } },
    };
    for (const auto& c : cases) {
        // Fails if the previous paint left anything marked, so each case proves its own change
        // does the marking.
        EXPECT_FALSE(window->subtreeNeedsDisplay()) << c.name;
        c.change();
        // A change that reached the screen only because something else was marked would pass the
        // final check but fail here.
        EXPECT_TRUE(window->subtreeNeedsDisplay()) << c.name << " marks nothing";
        paint();
        EXPECT_TRUE(c.seen()) << c.name << " not on screen after the next paint";
    }
}

TEST_F(PropertyRepaintTest, SettingTheValueAlreadySetMarksNothing)
{
    // SetUp's paint left nothing marked, so any mark seen in the loop comes from one of these
    // same-value sets.
    const std::function<void()> sameAgain[] = {
        [&] { box->layer().setCornerRadius(box->layer().cornerRadius()); },
        [&] { table->setRowHeight(table->rowHeight()); },
        [&] { table->setSeparatorStyle(table->separatorStyle()); },
        [&] { table->setContentInset(table->contentInset()); },
        [&] { table->setBounces(table->bounces()); },
        [&] { firstRow()->setAccessoryType(firstRow()->accessoryType()); },
        [&] { flow().setItemSize(flow().itemSize()); },
    };
    for (const auto& change : sameAgain) {
        change();
        // No paint runs between sets, so a mark left by one set would also fail every later check.
        EXPECT_FALSE(window->subtreeNeedsDisplay());
        EXPECT_FALSE(window->subtreeNeedsLayout());
    }
}

} // namespace

// A content that becomes shorter than where the scroll view shows it from:
// with no finger on the view the offset comes back to the new end, as the
// phone's does; a finger holding it keeps it until its release.

#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ui;

class ScrollViewShorterContentTest : public testsupport::PlatformTest {
protected:
    // An offset as gtest prints it: (x, y).
    static std::pair<double, double> xy(Point offset) { return { offset.x, offset.y }; }

    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    TouchDispatcher touches { root };
};

// A scroll view of 320 × 400 points, scrolled to an offset, then given a new content size.
TEST_F(ScrollViewShorterContentTest, TheOffsetComesBackToTheEndOfTheNewContent)
{
    enum class Finger { None, HoldsStill, Drags };
    const struct {
        const char* what;
        Size before;
        Point offset;
        EdgeInsets inset;
        Size after;
        Finger finger;
        Point shown;        // the offset once the content changed (a finger on it: where it left it)
        Point afterRelease; // and once the finger let go
    } cases[] = {
        { "shorter, still taller than the view", { 320, 2000 }, { 0, 1600 }, {}, { 320, 1000 }, Finger::None,
          { 0, 600 }, { 0, 600 } },
        { "shorter than the view", { 320, 2000 }, { 0, 1600 }, {}, { 320, 100 }, Finger::None, { 0, 0 }, { 0, 0 } },
        { "no content left", { 320, 2000 }, { 0, 800 }, {}, { 320, 0 }, Finger::None, { 0, 0 }, { 0, 0 } },
        { "a bottom inset (a footer loading) stays in view at the end", { 320, 2000 }, { 0, 1654 },
          { 0, 0, 54, 0 }, { 320, 1000 }, Finger::None, { 0, 654 }, { 0, 654 } },
        { "a top inset: the content's top under it", { 320, 2000 }, { 0, 1600 }, { 64, 0, 0, 0 }, { 320, 100 },
          Finger::None, { 0, -64 }, { 0, -64 } },
        { "sideways, a page of three gone", { 960, 400 }, { 640, 0 }, {}, { 640, 400 }, Finger::None, { 320, 0 },
          { 320, 0 } },
        { "still within the shorter content: it stays", { 320, 2000 }, { 0, 300 }, {}, { 320, 1000 }, Finger::None,
          { 0, 300 }, { 0, 300 } },
        { "longer: it stays", { 320, 1000 }, { 0, 600 }, {}, { 320, 2000 }, Finger::None, { 0, 600 }, { 0, 600 } },
        { "a finger holding it still keeps it until it lifts", { 320, 2000 }, { 0, 1600 }, {}, { 320, 1000 },
          Finger::HoldsStill, {}, { 0, 600 } },
        { "a finger dragging it keeps it until its release settles it", { 320, 2000 }, { 0, 1600 }, {},
          { 320, 1000 }, Finger::Drags, {}, { 0, 600 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto scroll = make<ScrollView>(Rect { 0, 0, 320, 400 });
        root->addSubview(scroll);
        scroll->setContentSize(c.before);
        scroll->setContentInset(c.inset);
        scroll->setContentOffset(c.offset);
        if (c.finger != Finger::None)
            touches.touchBegan({ 160, 300 });
        if (c.finger == Finger::Drags)
            for (double y = 290; y >= 220; y -= 10)
                touches.touchMoved({ 160, y });
        const Point held = scroll->contentOffset();
        scroll->setContentSize(c.after);
        EXPECT_EQ(xy(scroll->contentOffset()), xy(c.finger == Finger::None ? c.shown : held));
        if (c.finger != Finger::None)
            touches.touchEnded({ 160, c.finger == Finger::Drags ? 220.0 : 300.0 });
        EXPECT_EQ(xy(scroll->contentOffset()), xy(c.afterRelease));
        advance(ScrollView::kDecelerationDuration);
        scroll->removeFromSuperview();
    }
}

// The rows a table shows before and after a reload.
struct ShrinkingRows : TableViewDataSource, Lifetime {
    int rows { 0 };
    int numberOfRowsInSection(TableView&, int) override { return rows; }
    TableViewCellPtr cellForRowAtIndexPath(TableView&, const IndexPath& path) override
    {
        auto cell = make<TableViewCell>(TableViewCellStyle::Default, "Row");
        cell->textLabel()->setText(std::string("第").append(std::to_string(path.row + 1)).append("行"));
        return cell;
    }
};

// A list scrolled to its end and reloaded with fewer rows (another tab, a
// page shown in place of a longer one) shows its rows, not a blank page
// below them.
TEST_F(ScrollViewShorterContentTest, AListReloadedWithFewerRowsShowsThem)
{
    const struct {
        const char* what;
        int rows;
        double offset;
        std::vector<int> shown; // the rows shown, by row
    } cases[] = {
        { "one row", 1, 0, { 0 } },
        { "fifteen rows, still taller than the view", 15, 15 * 44 - 400, { 5, 6, 7, 8, 9, 10, 11, 12, 13, 14 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto table = make<TableView>(Rect { 0, 0, 320, 400 });
        auto rows = std::make_shared<ShrinkingRows>();
        rows->rows = 40;
        table->setDataSource(rows);
        root->addSubview(table);
        root->layoutIfNeeded();
        table->setContentOffset({ 0, 40 * 44 - 400 });

        rows->rows = c.rows;
        table->reloadData();
        EXPECT_EQ(table->contentOffset().y, c.offset);
        std::vector<int> shown;
        for (const auto& cell : table->visibleCells())
            if (auto path = table->indexPathForCell(*cell))
                shown.push_back(path->row);
        std::ranges::sort(shown);
        EXPECT_EQ(shown, c.shown);
        table->removeFromSuperview();
    }
}

} // namespace

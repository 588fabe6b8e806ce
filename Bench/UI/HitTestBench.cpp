// Hit testing a tap in a home-like screen of about 150 views (goal: under 20 µs).

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace ui;

// Ten rows. Each configuration adds four 20 by 20 image views to the content view, at x 200, 225,
// 250 and 275.
struct Notices : TableViewDataSource {
    int numberOfRowsInSection(TableView&, int) override { return 10; }
    TableViewCellPtr cellForRowAtIndexPath(TableView& table, const IndexPath& path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Notice");
        if (!cell)
            cell = make<TableViewCell>(TableViewCellStyle::Subtitle, "Notice");
        cell->textLabel()->setText("学校通知 " + std::to_string(path.row));
        cell->detailTextLabel()->setText("2015-12-13");
        for (int i = 0; i < 4; ++i)
            cell->contentView()->addSubview(make<ImageView>(Rect { 200.0 + i * 25, 5, 20, 20 }));
        return cell;
    }
};

// A bar with six labels, a 4 by 4 grid of buttons, and a table below them; the caller keeps the
// data source alive.
std::shared_ptr<View> buildScreen(const std::shared_ptr<Notices>& notices)
{
    auto root = make<View>(Rect { 0, 0, 320, 568 });
    auto bar = make<View>(Rect { 0, 0, 320, 64 });
    for (int i = 0; i < 6; ++i) {
        auto label = make<Label>(Rect { 10.0 + i * 50, 20, 45, 30 });
        label->setText("标题");
        bar->addSubview(label);
    }
    root->addSubview(bar);
    auto grid = make<View>(Rect { 0, 64, 320, 200 });
    for (int i = 0; i < 16; ++i) {
        // Button x is 6.4 + column * 78.4, so column 3 spans 241.6 to 313.6; rows lie 48 apart and
        // are 44 high, so all four rows fit inside the 200-point grid.
        auto tile = make<Button>(Rect { 6.4 + (i % 4) * 78.4, (i / 4) * 48.0, 72, 44 });
        tile->setTitle("磁贴");
        grid->addSubview(tile);
    }
    root->addSubview(grid);
    auto table = make<TableView>(Rect { 0, 264, 320, 304 });
    table->setRowHeight(30);
    table->setDataSource(notices);
    root->addSubview(table);
    return root;
}

int countViews(const View& view)
{
    int n = 1;
    for (auto& child : view.subviews())
        n += countViews(*child);
    return n;
}

void BM_HitTestTap(benchmark::State& state)
{
    auto notices = std::make_shared<Notices>();
    auto root = buildScreen(notices);
    // The four taps, taken in turn by i % 4, land in the bar, the grid, the table and the table's
    // bottom edge. (170, 150) is y 86 in the grid, which falls in row 1 (48 to 92) and column 2
    // (163.2 to 235.2).
    const Point points[] = { { 100, 30 }, { 170, 150 }, { 250, 400 }, { 300, 560 } };
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(root->hitTest(points[i++ % 4]));
    }
    // The view count is reported once, after the timed loop.
    state.counters["views"] = countViews(*root);
}
BENCHMARK(BM_HitTestTap);

} // namespace

BENCHMARK_MAIN();

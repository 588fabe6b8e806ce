// A frame of a home-like screen of 148 views at scale 2: 50 properties change,
// then the window lays out what they marked and paints. Goals: painting under
// 4 ms, and one layout pass a frame however many properties change (the
// counters report passes and views laid out per frame).

#include "Platform/Media/Image.h"
#include "Platform/Render/Painter.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controls/PageControl.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Views/Window.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace ui;

// The constructor adds grid rules until countViews on the window reaches this total. The count
// includes the window itself, since countViews counts the view it is given.
constexpr int kViews = 148;
constexpr int kChangesPerFrame = 50;

// There are twelve titles, one per grid tile. On odd frames changeProperties appends "!" to each,
// so every title differs from the frame before.
const char* const kTiles[] = { "校园新闻", "社团活动", "课程表", "校园WiFi", "迎新服务", "优惠信息",
                               "一卡通", "学霸计划", "音乐", "跳蚤市场", "应用推荐", "更多栏目" };

// Supplies twenty notice rows. Each cell is reused by the identifier "Notice" and is made with the
// Subtitle style only when the table has none free to reuse.
class Notices : public TableViewDataSource {
public:
    int numberOfRowsInSection(TableView&, int) override { return 20; }
    // Only the row number changes the title text, so row 0 reads as the first festival and row 19
    // as the twentieth.
    TableViewCellPtr cellForRowAtIndexPath(TableView& table, const IndexPath& path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("Notice");
        if (!cell)
            cell = make<TableViewCell>(TableViewCellStyle::Subtitle, "Notice");
        cell->textLabel()->setText("关于开展第" + std::to_string(path.row + 1) + "届校园文化节的通知");
        cell->detailTextLabel()->setText("2015-12-13 学生处");
        return cell;
    }
};

// Counts the view and every descendant recursively. For example, a view with two childless
// subviews gives 1 + 1 + 1 = 3.
int countViews(const View& view)
{
    int n = 1;
    for (const auto& child : view.subviews())
        n += countViews(*child);
    return n;
}

// Keeps the views that changeProperties touches as fields. The two 30-point pictures differ only
// in colour, so swapping them is a real image change.
struct HomeScreen {
    std::shared_ptr<Window> window = make<Window>(Rect { 0, 0, 320, 568 });
    std::shared_ptr<Notices> notices = std::make_shared<Notices>();
    media::ImagePtr pictures[2] = { media::Image::filled({ 30, 30 }, 0xFF1E88BAu, 2),
                                    media::Image::filled({ 30, 30 }, 0xFFE0A030u, 2) };
    ViewPtr bar;
    LabelPtr title;
    std::vector<ImageViewPtr> banners;
    std::shared_ptr<PageControl> dots;
    ViewPtr grid;
    std::vector<ButtonPtr> tiles;
    std::vector<LabelPtr> badges;
    TableViewPtr table;

    HomeScreen()
    {
        window->setHidden(false);
        auto root = make<View>(window->bounds());
        root->setBackgroundColor(Color::white());
        window->addSubview(root);

        bar = make<View>(Rect { 0, 0, 320, 64 });
        bar->setBackgroundColor(Color::rgb255(0x1e, 0x88, 0xba));
        title = make<Label>(Rect { 60, 20, 200, 44 });
        title->setText("湖北大学");
        title->setTextAlignment(TextAlignment::Center);
        title->setTextColor(Color::white());
        bar->addSubview(title);
        // There are two bar buttons, at x 8 and x 276. The test x < 100 gives the left one "菜单"
        // and the right one "消息".
        for (double x : { 8.0, 276.0 }) {
            auto item = make<Button>(Rect { x, 20, 36, 44 });
            item->setImage(pictures[0]);
            item->setTitle(x < 100 ? "菜单" : "消息");
            bar->addSubview(item);
        }
        root->addSubview(bar);

        // The content width of 960 holds three 320-wide banners side by side, and paging moves one
        // banner at a time.
        auto carousel = make<ScrollView>(Rect { 0, 64, 320, 120 });
        carousel->setPagingEnabled(true);
        carousel->setContentSize({ 960, 120 });
        for (int i = 0; i < 3; ++i) {
            auto banner = make<ImageView>(Rect { 320.0 * i, 0, 320, 120 });
            banner->setImage(pictures[i % 2]);
            banner->setContentMode(ContentMode::ScaleAspectFill);
            banner->setClipsToBounds(true);
            carousel->addSubview(banner);
            banners.push_back(banner);
        }
        root->addSubview(carousel);
        dots = make<PageControl>(Rect { 110, 164, 100, 20 });
        dots->setNumberOfPages(3);
        root->addSubview(dots);

        grid = make<View>(Rect { 0, 184, 320, 180 });
        // The tiles form 4 columns by 3 rows of 80×60 cells. Tile 5 sits at column 1, row 1, that
        // is at (80, 60), and its badge sits at (140, 62). A radius of 8 on a 16-point badge makes
        // it round.
        for (int i = 0; i < 12; ++i) {
            auto tile = make<Button>(Rect { (i % 4) * 80.0, (i / 4) * 60.0, 80, 60 });
            tile->setImage(pictures[0]);
            tile->setTitle(kTiles[i]);
            tile->setTitleColor(Color::darkGray());
            tile->titleLabel()->setFont(Font::systemFont(12));
            grid->addSubview(tile);
            tiles.push_back(tile);
            auto badge = make<Label>(Rect { 60.0 + (i % 4) * 80, 2.0 + (i / 4) * 60, 16, 16 });
            badge->setText(std::to_string(i + 1));
            badge->setFont(Font::systemFont(10));
            badge->setTextColor(Color::white());
            badge->setBackgroundColor(Color::red());
            badge->layer().setCornerRadius(8);
            badge->setClipsToBounds(true);
            badge->setTextAlignment(TextAlignment::Center);
            grid->addSubview(badge);
            badges.push_back(badge);
        }
        root->addSubview(grid);

        table = make<TableView>(Rect { 0, 364, 320, 204 });
        table->setRowHeight(44);
        table->setDataSource(notices);
        root->addSubview(table);

        // Grid lines make up the rest of the home screen's views.
        for (int line = 0; countViews(*window) < kViews; ++line) {
            // The y positions cycle through 59.5, 119.5 and 179.5, the bottom edges of the three
            // tile rows. countViews walks the whole tree again before each rule is added.
            auto rule = make<View>(Rect { 0, 59.5 + (line % 3) * 60, 320, 0.5 });
            rule->setBackgroundColor(Color::lightGray());
            grid->addSubview(rule);
        }
        // Lays out once here, so the benchmarks start with nothing marked. The paint-only
        // benchmark depends on this.
        window->layoutIfNeeded();
    }

    // Fifty property changes, each a real change from the last frame.
    void changeProperties(long frame)
    {
        // The frame number's parity alternates from 0 upward, so each value set below differs from
        // the one set in the previous frame.
        const bool odd = frame % 2 != 0;
        for (size_t i = 0; i < tiles.size(); ++i) // 12
            tiles[i]->setTitle(odd ? std::string(kTiles[i]) + "!" : kTiles[i]);
        // There are twelve badges, each with two changes (its text and its background), hence 24.
        for (size_t i = 0; i < badges.size(); ++i) { // 24
            badges[i]->setText(std::to_string(odd ? 99 - static_cast<int>(i) : static_cast<int>(i) + 1));
            badges[i]->setBackgroundColor(odd ? Color::orange() : Color::red());
        }
        // The table is 204 tall with 44-point rows. Rows start at 0, 44, 88, 132 and 176, so five
        // rows are visible.
        for (auto& cell : table->visibleCells()) // 5
            cell->textLabel()->setText(odd ? "教务处通知：期末考试安排" : "关于开展校园文化节的通知");
        for (size_t i = 0; i < banners.size(); ++i) // 3
            banners[i]->setImage(pictures[(i + (odd ? 1 : 0)) % 2]);
        title->setText(odd ? "武汉大学" : "湖北大学"); // 1
        // The odd-frame colour equals the constructor's colour, so frame 0 (even) already changes
        // it.
        bar->setBackgroundColor(odd ? Color::rgb255(0x1e, 0x88, 0xba) : Color::rgb255(0x16, 0x70, 0x9a)); // 1
        dots->setCurrentPageIndicatorTintColor(odd ? Color::green() : Color::white()); // 1
        dots->setPageIndicatorTintColor(odd ? Color::gray() : Color::white(1, 0.5)); // 1
        // Height toggles between 180 and 181. This is a frame change and marks layout, unlike the
        // other changes, which are content.
        grid->setFrame({ 0, 184, 320, odd ? 181.0 : 180.0 }); // 1
        title->setTextColor(odd ? Color::green() : Color::white()); // 1
    }

    // Computed from the live collections rather than from kChangesPerFrame: 12 + 2×12 + 5 + 3 + 6
    // = 50.
    int changeCount() const { return static_cast<int>(tiles.size() + 2 * badges.size() + table->visibleCells().size() + banners.size()) + 6; }
};

void BM_HomeFrame_Change50PropertiesLayOutAndPaint(benchmark::State& state)
{
    HomeScreen home;
    render::Surface surface(640, 1136);
    render::Painter painter(2);
    // Taken after the constructor's layout, so the difference covers only the timed frames.
    const auto before = View::layoutCounts();
    long frames = 0;
    for (auto _ : state) {
        // Post-increment passes 0, 1, 2, …, so frames ends equal to the number of iterations run.
        home.changeProperties(frames++);
        painter.paint(*home.window, surface);
        benchmark::DoNotOptimize(surface.pixel(10, 10));
    }
    const auto after = View::layoutCounts();
    state.counters["views"] = countViews(*home.window);
    state.counters["changes_per_frame"] = home.changeCount();
    // Averages the counter difference over the frames. One pass per frame gives 1.0 regardless of
    // how many properties changed.
    state.counters["layout_passes_per_frame"] = static_cast<double>(after.passes - before.passes) / static_cast<double>(frames);
    state.counters["views_laid_out_per_frame"] = static_cast<double>(after.views - before.views) / static_cast<double>(frames);
}
BENCHMARK(BM_HomeFrame_Change50PropertiesLayOutAndPaint)->Unit(benchmark::kMillisecond);

// The painting alone, nothing marked: the part of the frame the 4 ms goal is about.
void BM_HomeFrame_PaintAtScale2(benchmark::State& state)
{
    HomeScreen home;
    render::Surface surface(640, 1136);
    render::Painter painter(2);
    for (auto _ : state) {
        painter.paint(*home.window, surface);
        benchmark::DoNotOptimize(surface.pixel(10, 10));
    }
    state.counters["views"] = countViews(*home.window);
}
BENCHMARK(BM_HomeFrame_PaintAtScale2)->Unit(benchmark::kMillisecond);

// The layout alone after fifty changes.
void BM_HomeFrame_Change50PropertiesAndLayOut(benchmark::State& state)
{
    HomeScreen home;
    const auto before = View::layoutCounts();
    long frames = 0;
    for (auto _ : state) {
        home.changeProperties(frames++);
        // Lays out the marked views without painting, isolating the layout share of
        // BM_HomeFrame_Change50PropertiesLayOutAndPaint.
        benchmark::DoNotOptimize(home.window->layoutIfNeeded());
    }
    const auto after = View::layoutCounts();
    state.counters["layout_passes_per_frame"] = static_cast<double>(after.passes - before.passes) / static_cast<double>(frames);
    state.counters["views_laid_out_per_frame"] = static_cast<double>(after.views - before.views) / static_cast<double>(frames);
}
BENCHMARK(BM_HomeFrame_Change50PropertiesAndLayOut)->Unit(benchmark::kMicrosecond);

} // namespace

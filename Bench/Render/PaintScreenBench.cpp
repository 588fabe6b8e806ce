// Painting a busy screen at scale 2 (goal: under 8 ms a frame) and hit
// testing a tap in it (goal: under 20 µs).

#include "Platform/Foundation/Paths.h"
#include "Platform/Media/Image.h"
#include "Platform/Render/Painter.h"
#include "Platform/UI/Controls/ImageView.h"
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Lists/TableView.h"
#include "Platform/UI/Lists/TableViewCell.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Twelve captions, one per grid tile; the tile loop indexes them by 0 to 11, so the array must
// keep at least twelve entries.
const char* const kTexts[] = { "校园新闻", "社团活动", "课程表", "校园WiFi", "迎新服务", "优惠信息", "一卡通", "学霸计划",
                               "音乐", "小卖部", "应用推荐", "更多栏目" };

// Gives the table ten rows, each a Subtitle cell reused under the identifier "notice".
class Rows : public ui::TableViewDataSource {
public:
    int numberOfRowsInSection(ui::TableView&, int) override { return 10; }
    // A cell is created only when none can be dequeued; the title counts rows from 1, so row 0
    // reads "第1届".
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override
    {
        auto cell = table.dequeueReusableCellWithIdentifier("notice");
        if (!cell)
            cell = std::make_shared<ui::TableViewCell>(ui::TableViewCellStyle::Subtitle, "notice");
        cell->textLabel()->setText(std::string("关于开展第") + std::to_string(path.row + 1) + "届校园文化节的通知");
        // The detail text is set only when the cell has a detail label.
        if (cell->detailTextLabel())
            cell->detailTextLabel()->setText("2015-12-13 学生处");
        cell->imageView()->setImage(media::Image::named("placeholder"));
        return cell;
    }
};

// Counts the view itself plus every descendant, recursively; the total is reported as a counter
// outside the timed loop.
int countViews(const ui::View& view)
{
    int n = 1;
    for (const auto& child : view.subviews())
        n += countViews(*child);
    return n;
}

// Builds the whole view tree once; rows is a member, so the data source lives as long as the tree.
struct Screen {
    std::shared_ptr<ui::View> root;
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();

    Screen()
    {
        // The root is 320 by 568 points, painted at scale 2 into the 640 by 1136 surface.
        root = std::make_shared<ui::View>(ui::Rect { 0, 0, 320, 568 });
        root->setBackgroundColor(ui::Color::white());
        auto bar = std::make_shared<ui::View>(ui::Rect { 0, 0, 320, 64 });
        bar->setBackgroundColor(ui::Color::rgb255(0x1e, 0x88, 0xba));
        auto title = std::make_shared<ui::Label>(ui::Rect { 0, 20, 320, 44 });
        title->setText("湖北大学");
        title->setTextAlignment(ui::TextAlignment::Center);
        title->setTextColor(ui::Color::white());
        bar->addSubview(title);
        root->addSubview(bar);

        auto banner = std::make_shared<ui::ImageView>(ui::Rect { 0, 64, 320, 120 });
        banner->setImage(media::Image::named("login_logo"));
        banner->setContentMode(ui::ContentMode::ScaleAspectFill);
        banner->setClipsToBounds(true);
        root->addSubview(banner);
        // Five page dots 12 points apart from x 130: 130, 142, 154, 166, 178; only the first gets
        // plain white.
        for (int i = 0; i < 5; ++i) {
            auto dot = std::make_shared<ui::View>(ui::Rect { 130.0 + i * 12, 170, 7, 7 });
            dot->setBackgroundColor(i == 0 ? ui::Color::white() : ui::Color::white(1, 0.5));
            // A radius of half the 7-point side makes each dot round.
            dot->layer().setCornerRadius(3.5);
            root->addSubview(dot);
        }
        // One item at each end of the bar; x below 100 picks the left image and caption. The
        // caption starts 4 points left and is 8 points wider than the 24-point icon, so it is
        // centred under it.
        for (double x : { 8.0, 280.0 }) {
            auto item = std::make_shared<ui::ImageView>(ui::Rect { x, 30, 24, 24 });
            item->setImage(media::Image::named(x < 100 ? "BACK" : "rightButton"));
            bar->addSubview(item);
            auto caption = std::make_shared<ui::Label>(ui::Rect { x - 4, 52, 32, 10 });
            caption->setText(x < 100 ? "返回" : "菜单");
            caption->setFont(ui::Font::systemFont(8));
            caption->setTextColor(ui::Color::white());
            bar->addSubview(caption);
        }

        // Twelve 80 by 60 tiles in four columns and three rows: column i % 4, row i / 4, so i = 5
        // sits at x 80, y 244. The grid covers y 184 to 364, where the table starts.
        for (int i = 0; i < 12; ++i) {
            const double x = (i % 4) * 80, y = 184 + (i / 4) * 60;
            auto tile = std::make_shared<ui::View>(ui::Rect { x, y, 80, 60 });
            auto icon = std::make_shared<ui::ImageView>(ui::Rect { 25, 6, 30, 30 });
            icon->setImage(media::Image::named("placeholder"));
            icon->layer().setCornerRadius(6);
            icon->setClipsToBounds(true);
            auto name = std::make_shared<ui::Label>(ui::Rect { 0, 38, 80, 18 });
            name->setText(kTexts[i]);
            name->setFont(ui::Font::systemFont(12));
            name->setTextAlignment(ui::TextAlignment::Center);
            auto hint = std::make_shared<ui::Label>(ui::Rect { 0, 52, 80, 8 });
            hint->setText("点击进入");
            hint->setFont(ui::Font::systemFont(7));
            hint->setTextColor(ui::Color::gray());
            hint->setTextAlignment(ui::TextAlignment::Center);
            // Half-point separators on the right and bottom edges, one pixel thick at scale 2.
            auto right = std::make_shared<ui::View>(ui::Rect { 79.5, 0, 0.5, 60 });
            right->setBackgroundColor(ui::Color::lightGray());
            auto bottom = std::make_shared<ui::View>(ui::Rect { 0, 59.5, 80, 0.5 });
            bottom->setBackgroundColor(ui::Color::lightGray());
            for (auto& part : { ui::ViewPtr(icon), ui::ViewPtr(name), ui::ViewPtr(hint), ui::ViewPtr(right), ui::ViewPtr(bottom) })
                tile->addSubview(part);
            root->addSubview(tile);
        }

        // The table fills y 364 to 568; 204 / 20.4 gives 10 visible rows, as many as Rows
        // supplies.
        auto table = std::make_shared<ui::TableView>(ui::Rect { 0, 364, 320, 204 });
        table->setRowHeight(20.4);
        table->setDataSource(rows);
        table->reloadData();
        root->addSubview(table);

        // Badges are added after the tiles and the table, at the top right of each tile: 60 +
        // column * 80, 186 + row * 60. A radius of 8 on a 16-point square makes them round.
        for (int i = 0; i < 12; ++i) {
            auto badge = std::make_shared<ui::Label>(ui::Rect { 60.0 + (i % 4) * 80, 186.0 + (i / 4) * 60, 16, 16 });
            badge->setText(std::to_string(i + 1));
            badge->setFont(ui::Font::systemFont(10));
            badge->setTextColor(ui::Color::white());
            badge->setBackgroundColor(ui::Color::red());
            badge->layer().setCornerRadius(8);
            badge->setClipsToBounds(true);
            badge->setTextAlignment(ui::TextAlignment::Center);
            root->addSubview(badge);
        }
    }
};

// The tree is built outside the loop, so only painting is timed; reading a pixel keeps the paint's
// result in use.
void BM_PaintScreenAtScale2(benchmark::State& state)
{
    Screen screen;
    render::Surface surface(640, 1136);
    render::Painter painter(2);
    for (auto _ : state) {
        painter.paint(*screen.root, surface);
        benchmark::DoNotOptimize(surface.pixel(10, 10));
    }
    state.counters["views"] = countViews(*screen.root);
}
BENCHMARK(BM_PaintScreenAtScale2)->Unit(benchmark::kMillisecond);

// Each iteration hit tests the same point, (170, 420), which lies in the table's area.
void BM_HitTestATap(benchmark::State& state)
{
    Screen screen;
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.root->hitTest({ 170, 420 }));
    state.counters["views"] = countViews(*screen.root);
}
BENCHMARK(BM_HitTestATap)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// Filling and laying out the home screen's notice table: 10 expanded notices
// with three or more pictures each, pictures warm in the image cache
// (goal: under 2 ms per reload).

#include "Class/Core/Shell/AppSettings.h"
#include "Class/Home/HomeScreen/BottomNoticeCell.h"
#include "Class/Home/HomeScreen/newsInfoObeject.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Lists/TableView.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The app's settings are given before the first benchmark, as the program gives them at start.
[[maybe_unused]] const bool g_appSettings = (AppSettings::start(), true);

struct NoticeRows : ui::TableViewDataSource, ui::TableViewDelegate, BottomNoticeCellDelegate, ui::Lifetime {
    std::vector<newsInfoObejectPtr> notices;

    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(notices.size()); }
    ui::TableViewCellPtr cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& path) override
    {
        auto cell = BottomNoticeCell::settingCellWithTableView(table);
        cell->fillWithNotice(*notices[static_cast<size_t>(path.row)], path, this);
        return cell;
    }
    double heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath& path) override
    {
        return BottomNoticeCell::heightForNotice(*notices[static_cast<size_t>(path.row)]);
    }
    void BottomNoticeCellDidClick(ui::Button&) override {}
    void click(ui::ImageView&, const ui::IndexPath&) override {}
};

// Pictures in the disk cache, as after a first visit of the home screen.
std::string cachedPicture(int index)
{
    const std::string url = "http://127.0.0.1:8889/upload/notice/" + std::to_string(index) + ".png";
    const auto path = media::ImageLoader::diskCachePath(url);
    std::filesystem::create_directories(path.parent_path());
    const auto png = media::Image::filled({ 70, 60 }, 0xff3fa9d9u, 2.0)->pngData();
    std::ofstream(path, std::ios::binary) << png.value_or("");
    return url;
}

void FillAndLayOutTenExpandedNotices(benchmark::State& state)
{
    const auto dataDir = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(std::random_device {}()));
    std::filesystem::create_directories(dataDir);
    foundation::Paths::setDataDir(dataDir);

    auto rows = std::make_shared<NoticeRows>();
    for (int i = 0; i < 10; ++i) {
        auto notice = std::make_shared<newsInfoObeject>();
        notice->title = "关于2015年寒假放假安排的通知 " + std::to_string(i);
        notice->content = "根据学校校历安排，2015年寒假自1月17日开始，2月28日结束。请各学院做好学生离校前的安全教育工作，"
                          "宿舍楼将于1月20日关闭，留校学生请到学生处登记。第" + std::to_string(i + 1) + "号通知。";
        for (int p = 0; p < 3 + i % 2; ++p)
            notice->picArr.push_back(cachedPicture(i * 4 + p));
        notice->time = "2015-12-13 09:30:00";
        notice->pusherl = "学生处";
        notice->url = "http://127.0.0.1:8889/notice/" + std::to_string(i);
        notice->ID = std::to_string(i);
        notice->isShow_Desc = true;
        rows->notices.push_back(std::move(notice));
    }

    // Tall enough for every row to be on screen, so each reload fills all ten.
    auto table = ui::make<ui::TableView>(ui::Rect { 0, 0, 320, 4000 });
    table->setDataSource(rows);
    table->setDelegate(rows);
    table->reloadData();

    for (auto _ : state) {
        table->reloadData();
        table->layoutSubviews();
        benchmark::DoNotOptimize(table->visibleCells().size());
    }
    state.counters["rows"] = static_cast<double>(table->visibleCells().size());

    table.reset();
    std::error_code error;
    std::filesystem::remove_all(dataDir, error);
}

} // namespace

BENCHMARK(FillAndLayOutTenExpandedNotices)->Unit(benchmark::kMicrosecond);

// Fontconfig, Pango and GLib keep their font caches and type registry for the
// life of the process; the leak checker of sanitizer builds should not report them.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib\nleak:libgobject\nleak:libharfbuzz\nleak:libcairo\n";
}

BENCHMARK_MAIN();

// Filling and laying out the home screen's notice table: ten expanded
// notices with three pictures each, through the screen's own data source
// (cells, fill, measured heights). Goal: under 2 ms per reload.

#include "Class/Core/Shell/AppSettings.h"
#include "Class/Home/HomeScreen/HomeViewController.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/UI/Controllers/NavigationController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

// The app's settings are given before the first benchmark, as the program gives them at start.
[[maybe_unused]] const bool g_appSettings = (AppSettings::start(), true);

std::shared_ptr<newsInfoObeject> expandedNotice(int index)
{
    auto notice = std::make_shared<newsInfoObeject>();
    notice->ID = std::to_string(index);
    notice->title = "关于2015年暑假放假安排的通知 " + std::to_string(index);
    notice->content = "各学院：根据校历，暑假自7月11日起至8月30日止。请各单位做好假期值班安排，"
                      "确保校园安全；学生离校前请关好门窗，切断电源。第" + std::to_string(index) + "条。";
    notice->time = "2015-07-06 10:20:00";
    notice->pusherl = "校长办公室";
    notice->url = "http://127.0.0.1:1/notice.html";
    for (int p = 0; p < 3; ++p)
        notice->picArr.push_back("http://127.0.0.1:1/n" + std::to_string(index) + "_" + std::to_string(p) + ".png");
    notice->isShow_Desc = true;
    return notice;
}

// The pictures wait in the disk cache, as after the first visit: reloads
// measure the screen's work, not transfers.
void warmPictureCache(const newsInfoObeject& notice)
{
    const auto png = media::Image::filled({ 70, 60 }, 0xff3fa9d9, 2)->pngData();
    for (const auto& url : notice.picArr) {
        const auto path = media::ImageLoader::diskCachePath(url);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << *png;
    }
}

void BM_FillTenExpandedNotices(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / "velmora-home-bench";
    std::filesystem::remove_all(dir);
    foundation::Paths::setDataDir(dir);
    // Requests of the screen's load go nowhere.
    foundation::Settings::set("API_BASE_URL", "http://127.0.0.1:1");
    foundation::Settings::set("STATS_URL", "http://127.0.0.1:1/Gather");

    auto home = std::make_shared<HomeViewController>();
    auto navigation = std::make_shared<ui::NavigationController>(home);
    home->view();
    for (int i = 0; i < 10; ++i) {
        home->infoArray.push_back(expandedNotice(i));
        warmPictureCache(*home->infoArray.back());
    }
    auto& table = *home->listTableView;
    // The table shows every row.
    table.setFrame({ 0, 0, 320, 20000 });

    for (auto _ : state) {
        table.reloadData();
        table.layoutSubviews();
        benchmark::DoNotOptimize(table.visibleCells().size());
    }
    state.counters["rows"] = static_cast<double>(table.visibleCells().size());
    foundation::RunLoop::main().settle(2.0);
    foundation::Settings::clearOverrides();
}
BENCHMARK(BM_FillTenExpandedNotices)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// Scrolling the app recommendation list a screenful at a time, each row a new
// cell with its icon, name, stars and "下载", as the screen builds them.
// Goal: under 4 ms a frame.

#include "Class/Home/AppStore/NewPlayAppViewController.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/UI/Controllers/NavigationController.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void BM_ScrollAppListAScreenfulAFrame(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / "velmora-applist-bench";
    std::filesystem::remove_all(dir);
    foundation::Paths::setDataDir(dir);
    // Requests of the screen's load go nowhere.
    foundation::Settings::set("API_BASE_URL", "http://127.0.0.1:1");
    foundation::Settings::set("STATS_URL", "http://127.0.0.1:1/Gather");

    auto screen = std::make_shared<NewPlayAppViewController>();
    auto navigation = std::make_shared<ui::NavigationController>(screen);
    screen->view();
    constexpr int kApps = 200;
    for (int i = 0; i < kApps; ++i) {
        auto app = std::make_shared<listApp>();
        app->name = "校园应用 " + std::to_string(i);
        app->appid = std::to_string(900000000 + i);
        app->hot = static_cast<float>(i % 11) / 2;
        screen->array.push_back(std::move(app));
    }
    auto& table = *screen->tableview1;
    table.reloadData();
    table.layoutSubviews();
    const double page = table.bounds().height();
    const double end = kApps * NewPlayAppViewController::kRowHeight - page;

    double offset = 0;
    for (auto _ : state) {
        offset += page;
        if (offset > end)
            offset = 0;
        table.setContentOffset({ 0, offset });
        table.layoutSubviews();
        benchmark::DoNotOptimize(table.visibleCells().size());
    }
    state.counters["rows"] = static_cast<double>(table.visibleCells().size());
    foundation::RunLoop::main().settle(2.0);
    foundation::Settings::clearOverrides();
}
BENCHMARK(BM_ScrollAppListAScreenfulAFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

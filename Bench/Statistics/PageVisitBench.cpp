// One page visit (insert, stamp, select of the row to upload) on a
// DATA.SQLITE that already holds 100,000 page visits. Goal: under 100 µs.

#include "Class/Core/AppSettings.h"
#include "Class/Core/DeviceRecord.h"
#include "Class/Core/StatisticsDatabase.h"
#include "Class/Core/StatisticsPageVisits.h"
#include "Class/Core/StatisticsTime.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Store/Transaction.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

// The app's settings are given before the first benchmark, as the program gives them at start.
[[maybe_unused]] const bool g_appSettings = (AppSettings::start(), true);

constexpr int kExistingRows = 100000;

std::filesystem::path makeDataDir()
{
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

// A data directory whose DATA.SQLITE holds kExistingRows visits of 50 screens.
class FilledDatabase {
public:
    FilledDatabase()
        : m_dir(makeDataDir())
    {
        foundation::Paths::setDataDir(m_dir);
        database = DeviceRecord::createDBWithPath(StatisticsDatabase::defaultPath());
        auto opened = store::Database::open(StatisticsDatabase::defaultPath());
        store::Transaction transaction(*opened.db);
        const auto deviceId = foundation::UserDefaults::standard().stringForKey("DEVICE_ID");
        for (int i = 0; i < kExistingRows; ++i) {
            const auto start = statisticsTimeText(1400000000.0 + i * 30.0);
            opened.db->run("insert into pageDB (DEVICE_ID_APP,startTime ,endTime ,jianGeTime , className, EXT1_I, "
                           "EXT2_I , EXT3_I , EXT1_S , EXT2_S , EXT3_S , DEVICETYPE , DEVICE_ID ) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?)",
                           deviceId, start, statisticsTimeText(1400000010.0 + i * 30.0), "10.000000",
                           "Screen" + std::to_string(i % 50) + "ViewController", "1024", "", "", "", "", "", "2",
                           deviceId);
        }
        transaction.commit();
    }
    ~FilledDatabase()
    {
        database.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    std::shared_ptr<StatisticsDatabase> database;

private:
    std::filesystem::path m_dir;
};

void BM_PageVisitStatements(benchmark::State& state)
{
    FilledDatabase filled;
    auto& database = *filled.database;
    const std::string className = "HomeViewController";
    int visit = 0;
    for (auto _ : state) {
        const auto start = statisticsTimeText(1500000000.0 + visit++ * 60.0);
        database.insertPageVisit({ "DEVICE", start, className, std::string("1024"), "DEVICE" });
        database.stampPageVisits(className, start, start, "10.000000");
        benchmark::DoNotOptimize(database.lastPageVisit(className, start));
    }
}
BENCHMARK(BM_PageVisitStatements)->Unit(benchmark::kMicrosecond);


void BM_PageVisitInsertOnly(benchmark::State& state)
{
    FilledDatabase filled;
    int visit = 0;
    for (auto _ : state) {
        const auto start = statisticsTimeText(1500000000.0 + visit++ * 60.0);
        filled.database->insertPageVisit({ "DEVICE", start, "HomeViewController", std::string("1024"), "DEVICE" });
    }
}
BENCHMARK(BM_PageVisitInsertOnly)->Unit(benchmark::kMicrosecond);

void BM_PageVisitStampOnly(benchmark::State& state)
{
    FilledDatabase filled;
    for (auto _ : state)
        filled.database->stampPageVisits("Screen7ViewController", "2014-05-13:16-53-20", "x", "1.000000");
}
BENCHMARK(BM_PageVisitStampOnly)->Unit(benchmark::kMicrosecond);

void BM_PageVisitSelectOnly(benchmark::State& state)
{
    FilledDatabase filled;
    for (auto _ : state)
        benchmark::DoNotOptimize(filled.database->lastPageVisit("Screen7ViewController", "2014-05-13:16-53-20"));
}
BENCHMARK(BM_PageVisitSelectOnly)->Unit(benchmark::kMicrosecond);

// The same through the screen's recorder, signed out so that nothing is posted.
void BM_PageVisitThroughTheRecorder(benchmark::State& state)
{
    FilledDatabase filled;
    auto visits = std::make_shared<StatisticsPageVisits>("HomeViewController", filled.database);
    int visit = 0;
    for (auto _ : state) {
        visits->setLocationString(statisticsTimeText(1500000000.0 + visit++ * 60.0));
        visits->viewWillAppear();
        visits->viewWillDisappear();
        visits->postMessage();
    }
}
BENCHMARK(BM_PageVisitThroughTheRecorder)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

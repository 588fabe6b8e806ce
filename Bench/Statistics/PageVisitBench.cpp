// One page visit (insert on appear, stamp on disappear, select of the row to
// upload) on a DATA.SQLITE that already holds 100,000 page visits. Goal:
// under 100 µs.
//
// The file lives in the temp directory, which must be a real disk for the
// figures to mean anything: each run's label names its file system. Filling
// the file and opening the screen's connection happen before the timed loop;
// the loop holds the three statements and nothing else, so the WAL's
// checkpoints are paid inside it, amortised, as the app pays them.

#include "Class/Core/Shell/AppSettings.h"
#include "Class/Core/Statistics/DeviceRecord.h"
#include "Class/Core/Statistics/StatisticsDatabase.h"
#include "Class/Core/Statistics/StatisticsPageVisits.h"
#include "Class/Core/Statistics/StatisticsTime.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Store/Database.h"

#include <benchmark/benchmark.h>

#include <sys/vfs.h>

#include <chrono>
#include <filesystem>
#include <future>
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

std::string fileSystemOf(const std::filesystem::path& path)
{
    struct statfs info {};
    if (::statfs(path.c_str(), &info) != 0)
        return "unknown fs";
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0xEF53: return "ext4";
    case 0x01021994: return "tmpfs: no disk, figures too good";
    case 0x58465342: return "xfs";
    case 0x9123683E: return "btrfs";
    default: return "fs 0x" + std::to_string(static_cast<unsigned long>(info.f_type));
    }
}

// A data directory whose DATA.SQLITE holds kExistingRows visits of 50 screens,
// its journal checkpointed, and the connection a screen opens on it.
class FilledDatabase {
public:
    FilledDatabase()
        : m_dir(makeDataDir())
    {
        foundation::Paths::setDataDir(m_dir);
        const auto path = StatisticsDatabase::defaultPath();
        DeviceRecord::createDBWithPath(path);
        {
            auto opened = store::Database::open(path);
            // Made by SQLite itself, so a run starts in a fraction of a second.
            opened.db->exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < "
                            + std::to_string(kExistingRows - 1)
                            + ") insert into pageDB (DEVICE_ID_APP, startTime, endTime, jianGeTime, className, "
                              "EXT1_I, EXT2_I, EXT3_I, EXT1_S, EXT2_S, EXT3_S, DEVICETYPE, DEVICE_ID) "
                              "select 'DEVICE', strftime('%Y-%m-%d:%H-%M-%S', 1400000000 + i * 30, 'unixepoch'), "
                              "strftime('%Y-%m-%d:%H-%M-%S', 1400000010 + i * 30, 'unixepoch'), '10.000000', "
                              "'Screen' || (i % 50) || 'ViewController', '1024', '', '', '', '', '', '2', 'DEVICE' "
                              "from n");
            // The journal as an installation has it: small, not the size of the whole fill.
            opened.db->exec("PRAGMA wal_checkpoint(TRUNCATE)");
        }
        database = StatisticsDatabase::open(path, "open fail....");
    }
    ~FilledDatabase()
    {
        database.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // The file system, and the log's length after the run: a log that
    // outgrew its bound would make later runs slower.
    std::string label() const
    {
        auto log = StatisticsDatabase::defaultPath();
        log += "-wal";
        std::error_code ec;
        return fileSystemOf(m_dir) + ", log " + std::to_string(std::filesystem::file_size(log, ec) / 1024) + " KiB";
    }

    std::shared_ptr<StatisticsDatabase> database;

private:
    std::filesystem::path m_dir;
};

// One visit: the insert on appear, the update on disappear, the upload select.
void visitPage(StatisticsDatabase& database, int visit)
{
    const std::string className = "HomeViewController";
    const auto start = statisticsTimeText(1500000000.0 + visit * 60.0);
    database.insertPageVisit({ "DEVICE", start, className, std::string("1024"), "DEVICE" });
    database.stampPageVisits(className, start, start, "10.000000");
    benchmark::DoNotOptimize(database.lastPageVisit(className, start));
}

void BM_PageVisitStatements(benchmark::State& state)
{
    FilledDatabase filled;
    int visit = 0;
    for (auto _ : state)
        visitPage(*filled.database, visit++);
    state.SetLabel(filled.label());
}
BENCHMARK(BM_PageVisitStatements)->Unit(benchmark::kMicrosecond);

// Waits until the work handed to the global queue so far has run.
void waitForGlobalQueue()
{
    std::promise<void> reached;
    foundation::RunLoop::main().dispatchGlobal([&reached] { reached.set_value(); });
    reached.get_future().wait();
}

// The same visits at the pace a student makes them, seconds apart: the copy
// of the log into the file that earlier visits started on the global queue
// has finished before the next visit, and only the visit's own wall time
// counts (timed by hand: pausing the benchmark's timers costs microseconds).
// The back-to-back loop above also pays for that copying competing with it.
void BM_PageVisitAtAppPace(benchmark::State& state)
{
    FilledDatabase filled;
    int visit = 0;
    for (auto _ : state) {
        const auto began = std::chrono::steady_clock::now();
        visitPage(*filled.database, visit++);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        waitForGlobalQueue();
    }
    state.SetLabel(filled.label());
}
BENCHMARK(BM_PageVisitAtAppPace)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PageVisitInsertOnly(benchmark::State& state)
{
    FilledDatabase filled;
    int visit = 0;
    for (auto _ : state) {
        const auto start = statisticsTimeText(1500000000.0 + visit++ * 60.0);
        filled.database->insertPageVisit({ "DEVICE", start, "HomeViewController", std::string("1024"), "DEVICE" });
    }
    state.SetLabel(filled.label());
}
BENCHMARK(BM_PageVisitInsertOnly)->Unit(benchmark::kMicrosecond);

void BM_PageVisitStampOnly(benchmark::State& state)
{
    FilledDatabase filled;
    // A new end time each time: SQLite writes nothing for a row left as it was.
    int visit = 0;
    for (auto _ : state)
        filled.database->stampPageVisits("Screen7ViewController", "2014-05-13:16-56-50",
                                         statisticsTimeText(1500000000.0 + visit++), "1.000000");
    state.SetLabel(filled.label());
}
BENCHMARK(BM_PageVisitStampOnly)->Unit(benchmark::kMicrosecond);

void BM_PageVisitSelectOnly(benchmark::State& state)
{
    FilledDatabase filled;
    for (auto _ : state)
        benchmark::DoNotOptimize(filled.database->lastPageVisit("Screen7ViewController", "2014-05-13:16-56-50"));
    state.SetLabel(filled.label());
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
    state.SetLabel(filled.label());
}
BENCHMARK(BM_PageVisitThroughTheRecorder)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

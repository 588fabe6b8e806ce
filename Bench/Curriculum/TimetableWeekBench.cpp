// The timetable showing one week of a tampered voice.sqlite: the grid reads
// the week and builds its blocks, then the screen is painted. The file holds
// `rows` rows: with outside 0 all of them lie in the shown week's cells (84
// cells, many rows each); with outside 1 the week has one row per cell and
// the rest lie in other weeks or outside the grid's days and periods.
// Goal: time and memory do not grow with the rows.
//
// BM_ShowWeekWithABlockPerRow repeats the grid's former reading for comparison.
//
// peak_MB is the most memory the C++ heap held during one showing beyond
// what it held before (counted by this program's operator new); blocks is
// the number of blocks on the grid.

#include "Class/Core/Shell/AppSettings.h"
#include "Class/Curriculum/CurriculumDB.h"
#include "Class/Curriculum/CurriculumViewController.h"
#include "Class/Curriculum/SDBManager.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/Surface.h"
#include "Platform/Store/Database.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>

namespace {

std::atomic<std::size_t> g_liveBytes { 0 };
std::atomic<std::size_t> g_peakBytes { 0 };

void counted(std::size_t size)
{
    const auto live = g_liveBytes.fetch_add(size) + size;
    auto peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) { }
}

// Each block carries its size in a header as wide as its alignment.
void* allocate(std::size_t size, std::size_t alignment)
{
    const std::size_t header = std::max<std::size_t>(alignment, 2 * sizeof(std::size_t));
    void* raw = alignment > alignof(std::max_align_t) ? std::aligned_alloc(alignment, (header + size + alignment - 1)
                                                                                          / alignment * alignment)
                                                      : std::malloc(header + size);
    if (!raw)
        throw std::bad_alloc();
    auto* block = static_cast<char*>(raw) + header;
    reinterpret_cast<std::size_t*>(block)[-1] = size;
    reinterpret_cast<std::size_t*>(block)[-2] = header;
    counted(size);
    return block;
}

void release(void* pointer) noexcept
{
    if (!pointer)
        return;
    auto* block = static_cast<char*>(pointer);
    g_liveBytes.fetch_sub(reinterpret_cast<std::size_t*>(block)[-1]);
    std::free(block - reinterpret_cast<std::size_t*>(block)[-2]);
}

} // namespace

void* operator new(std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new[](std::size_t size) { return allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) { return allocate(size, static_cast<std::size_t>(alignment)); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return allocate(size, static_cast<std::size_t>(alignment)); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size, alignof(std::max_align_t));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* pointer) noexcept { release(pointer); }
void operator delete[](void* pointer) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { release(pointer); }
void operator delete(void* pointer, std::align_val_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::align_val_t) noexcept { release(pointer); }
void operator delete(void* pointer, std::size_t, std::align_val_t) noexcept { release(pointer); }
void operator delete[](void* pointer, std::size_t, std::align_val_t) noexcept { release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { release(pointer); }

namespace {

// The app's settings are given before the first benchmark, as the program gives them at start.
[[maybe_unused]] const bool g_appSettings = (AppSettings::start(), true);

// A data folder whose voice.sqlite holds the rows, made by SQLite itself.
class TamperedTimetable {
public:
    TamperedTimetable(std::int64_t rows, bool outside)
        : m_dir(std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(std::random_device {}())))
    {
        std::filesystem::create_directories(m_dir);
        foundation::Paths::setDataDir(m_dir);
        // The screen's usage beacon and statistics go nowhere.
        foundation::Settings::set("API_BASE_URL", "http://127.0.0.1:9");
        foundation::Settings::set("STATS_URL", "http://127.0.0.1:9/Gather");
        std::filesystem::create_directories(foundation::Paths::documentsDir());
        auto opened = store::Database::open(foundation::Paths::documentPath(SDBManager::kFileName));
        auto& db = *opened.db;
        db.exec(CurriculumDB::kCreateStatement);
        // Row i < 84, or every row when none lie outside, goes to cell i of
        // week 1; of the rest, half go to weeks 2 to 25, half to week 1
        // outside the grid (weekday 8 to 10, first period 13 to 17).
        const std::string cell = "i < 84 or " + std::string(outside ? "0" : "1");
        db.exec("with recursive n(i) as (select 0 union all select i + 1 from n where i < " + std::to_string(rows - 1)
                + ") insert into Curriculum (week, day, curriculumName, joint, weekDay, weekCount, timetext, "
                  "location) select week, day, 'Course ' || i, day || ',' || (day + 1), weekDay, week, '8时 0分', "
                  "'Hall' from (select i, "
                  "case when " + cell + " then '1' when i % 2 = 0 then cast(2 + (i / 2) % 24 as text) else '1' end "
                  "as week, "
                  "case when " + cell + " or i % 2 = 0 then cast(i % 7 + 1 as text) else cast(8 + i % 3 as text) end "
                  "as weekDay, "
                  "case when " + cell + " or i % 2 = 0 then cast((i / 7) % 12 + 1 as text) "
                  "else cast(13 + i % 5 as text) end as day from n)");
    }
    ~TamperedTimetable()
    {
        if (auto manager = SDBManager::defaultDBManager())
            manager->close();
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }

private:
    std::filesystem::path m_dir;
};

// The timetable screen over a tampered file of the benchmark's rows, and what
// paints it.
struct TimetableOnScreen {
    explicit TimetableOnScreen(const benchmark::State& state)
        : file(state.range(0), state.range(1) != 0)
    {
    }

    void report(benchmark::State& state, std::size_t peak) const
    {
        state.counters["blocks"] = static_cast<double>(timetable->blocks().size());
        state.counters["peak_MB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
    }

    TamperedTimetable file;
    std::shared_ptr<CurriculumViewController> timetable { std::make_shared<CurriculumViewController>() };
    std::shared_ptr<ui::View> view { timetable->view() }; // loads the screen: the table check, the grid, week 1
    render::Surface surface { 640, 1136 };
    render::Painter painter { 2 };
};

void BM_ShowWeekOfTamperedTimetable(benchmark::State& state)
{
    TimetableOnScreen shown(state);
    std::size_t peak = 0;
    for (auto _ : state) {
        const auto before = g_liveBytes.load();
        g_peakBytes = before;
        shown.timetable->getCurriculumData("1");
        shown.painter.paint(*shown.view, shown.surface);
        peak = std::max(peak, g_peakBytes.load() - before);
    }
    shown.report(state, peak);
}

// For comparison, the grid as it was: every row of the week read and made a
// block, whatever its cell. (Not run at 100,000 rows: that takes gigabytes.)
void BM_ShowWeekWithABlockPerRow(benchmark::State& state)
{
    TimetableOnScreen shown(state);
    auto& timetable = shown.timetable;
    auto scroll = timetable->scrollView.lock();
    std::size_t peak = 0;
    for (auto _ : state) {
        const auto before = g_liveBytes.load();
        g_peakBytes = before;
        for (const auto& block : timetable->blocks())
            block->removeFromSuperview();
        for (const auto& row : timetable->curriculumDB->findCurriculumWithWeek("1")) {
            auto block = std::make_shared<CustomBlockView>(CustomBlockView::frameFor(row),
                                                           std::atoi(row.week.value_or("").c_str()), row);
            block->theDelegate = timetable.get();
            scroll->addSubview(block);
        }
        shown.painter.paint(*shown.view, shown.surface);
        peak = std::max(peak, g_peakBytes.load() - before);
    }
    shown.report(state, peak);
}

} // namespace

BENCHMARK(BM_ShowWeekOfTamperedTimetable)
    ->ArgNames({ "rows", "outside" })
    ->ArgsProduct({ { 10000, 100000 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowWeekWithABlockPerRow)
    ->ArgNames({ "rows", "outside" })
    ->ArgsProduct({ { 10000 }, { 0, 1 } })
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

// What the app pays on its main thread for the foundation pieces it calls
// most: a user-defaults write (written through to disk), date texts, and
// reading a property list.

#include "Platform/Foundation/Dates.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/PropertyList.h"
#include "Platform/Foundation/UserDefaults.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace foundation;
namespace fs = std::filesystem;

namespace {

class ScratchDataDir {
public:
    ScratchDataDir()
    {
        std::string pattern = (fs::temp_directory_path() / "velmora-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            m_path = pattern;
        Paths::setDataDir(m_path);
        UserDefaults::resetStandard();
    }
    ~ScratchDataDir()
    {
        std::error_code ec;
        fs::remove_all(m_path, ec);
    }

private:
    fs::path m_path;
};

// A signed-in student's profile is about this size.
void fillProfile(UserDefaults& defaults)
{
    for (const char* key : { "id", "school_id", "school_name", "name", "mobile", "sex", "college_id", "specialty_id",
                             "clazz_id", "descp_url", "bus_url", "student_head" })
        defaults.setObject(std::string(key) + "-value", key);
}

void BM_UserDefaultsSet(benchmark::State& state)
{
    ScratchDataDir dir;
    auto& defaults = UserDefaults::standard();
    fillProfile(defaults);
    long long n = 0;
    for (auto _ : state)
        defaults.setInteger(++n, "counter");
}
BENCHMARK(BM_UserDefaultsSet);

void BM_UserDefaultsRead(benchmark::State& state)
{
    ScratchDataDir dir;
    auto& defaults = UserDefaults::standard();
    fillProfile(defaults);
    for (auto _ : state)
        benchmark::DoNotOptimize(defaults.stringForKey("school_name"));
}
BENCHMARK(BM_UserDefaultsRead);

void BM_FormatDate(benchmark::State& state)
{
    const auto zone = TimeZone::named("Asia/Shanghai").value_or(TimeZone::utc());
    double t = 1450000000;
    for (auto _ : state)
        benchmark::DoNotOptimize(formatDate(t += 61, "yyyy-MM-dd:HH-mm-ss", zone));
}
BENCHMARK(BM_FormatDate);

void BM_ParseDate(benchmark::State& state)
{
    const auto zone = TimeZone::named("Asia/Shanghai").value_or(TimeZone::utc());
    for (auto _ : state)
        benchmark::DoNotOptimize(parseDate("2015-12-13 17:46:40", "yyyy-MM-dd HH:mm:ss", zone));
}
BENCHMARK(BM_ParseDate);

void BM_ParsePropertyList(benchmark::State& state)
{
    PlistValue::Array rows;
    // Each row built in place from its dictionary: a whole PlistValue moved
    // into the list makes GCC 12 at -O2 warn of the variant's other members
    // (-Wmaybe-uninitialized).
    for (int i = 0; i < 50; ++i)
        rows.emplace_back(PlistValue::Dict { { "id", i }, { "name", "栏目" + std::to_string(i) }, { "show", i % 2 == 0 } });
    const std::string xml = PropertyList::serialize(PlistValue(rows), PlistFormat::Xml);
    for (auto _ : state)
        benchmark::DoNotOptimize(PropertyList::parse(xml));
}
BENCHMARK(BM_ParsePropertyList);

} // namespace

BENCHMARK_MAIN();

// Reading a home-notices reply of about 100 KB: the platform's JSON reader,
// which refuses documents nested too deep while it reads, against nlohmann's
// plain parse of the same text. The two should stay within a few percent.

#include "Platform/Foundation/Value.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Notices as the API server sends them, repeated up to about 100 KB.
const std::string& noticesReply()
{
    static const std::string text = [] {
        foundation::Json list = foundation::Json::array();
        for (int i = 0; list.dump().size() < 100 * 1024; ++i) {
            list.push_back({
                { "id", std::to_string(i) },
                { "title", "关于" + std::to_string(i) + "号楼暑期维修停水停电的通知" },
                { "content", "各位同学：因暑期维修，本周六上午八点至下午六点停水停电，请提前做好准备。" },
                { "pic1", { "http://127.0.0.1:8889/apps/demo/notice1b.png", "http://127.0.0.1:8889/apps/demo/notice1c.png" } },
                { "create_time", "2015-07-06 10:20:00" },
                { "publisher", "后勤处" },
                { "url", "http://127.0.0.1:8889/apps/demo/notice1.html" },
            });
        }
        return list.dump();
    }();
    return text;
}

void BM_ParseNoticesPlain(benchmark::State& state)
{
    const auto& text = noticesReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(foundation::Json::parse(text, nullptr, false));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseNoticesPlain);

void BM_ParseNoticesDepthChecked(benchmark::State& state)
{
    const auto& text = noticesReply();
    for (auto _ : state)
        benchmark::DoNotOptimize(foundation::parseJson(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseNoticesDepthChecked);

} // namespace

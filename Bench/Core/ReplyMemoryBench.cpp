// Memory of reading a reply at the body cap: 8.3 MB of empty objects, the
// densest JSON there is (2.77 million values), read the way every API reply is
// read (the HTTP client's classification, then ApiReply), as a list reply and
// wrapped in an object. Goal: peak memory, the body included, under 32 times
// the body's size. The counters give the peak per body byte and the tree's
// bytes per JSON value; "PlainTreeAsBefore" is the tree the reader built
// before (nlohmann's document, copied into the reply twice) for comparison.
//
// Memory is counted by this program's own operator new: the live bytes of
// every C++ allocation (nlohmann and std::string allocate through it).

#include "Class/Core/Requests/ApiReply.h"

#include "Platform/Foundation/JsonReader.h"
#include "Platform/Net/HttpReply.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace {

std::atomic<std::size_t> g_liveBytes { 0 };
std::atomic<std::size_t> g_peakBytes { 0 };

void counted(void* block)
{
    const std::size_t live = g_liveBytes.fetch_add(malloc_usable_size(block)) + malloc_usable_size(block);
    std::size_t peak = g_peakBytes.load();
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live)) {
    }
}

} // namespace

void* operator new(std::size_t size)
{
    void* block = std::malloc(std::max<std::size_t>(size, 1));
    if (!block)
        throw std::bad_alloc();
    counted(block);
    return block;
}

// Kept out of line: inlined into the standard containers, GCC 12 sees a block
// of operator new handed to free and warns a false -Wmismatched-new-delete.
[[gnu::noinline]] void operator delete(void* block) noexcept
{
    if (!block)
        return;
    g_liveBytes.fetch_sub(malloc_usable_size(block));
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace {

constexpr std::size_t kEmptyObjects = 2'770'000;

const std::string& emptyObjects()
{
    static const std::string text = [] {
        std::string list = "[";
        list.reserve(3 * kEmptyObjects + 2);
        for (std::size_t i = 0; i < kEmptyObjects; ++i)
            list += i ? ",{}" : "{}";
        return list + "]";
    }();
    return text;
}

const std::string& wrappedEmptyObjects()
{
    static const std::string text = "{\"data\":" + emptyObjects() + "}";
    return text;
}

// Peak live bytes of one read above what was live before it; the body is
// made inside, so it counts.
template<class Read>
std::size_t peakOf(const std::string& source, Read&& read)
{
    const std::size_t before = g_liveBytes.load();
    g_peakBytes.store(before);
    {
        std::string body = source;
        read(std::move(body));
    }
    return g_peakBytes.load() - before;
}

void report(benchmark::State& state, const std::string& text, std::size_t peak)
{
    const auto reading = foundation::readJson(text, { .maxRows = ApiReply::kMaxRows });
    state.counters["body_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_body_byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
    state.counters["values_built"] = static_cast<double>(reading.values);
    state.counters["tree_bytes_per_value"]
        = reading.values ? static_cast<double>(reading.treeBytes) / static_cast<double>(reading.values) : 0;
    state.counters["refused"] = reading.tooLarge ? 1 : 0;
}

void readAsApiReply(benchmark::State& state, const std::string& text)
{
    std::size_t peak = 0;
    for (auto _ : state) {
        peak = std::max(peak, peakOf(text, [](std::string body) {
            auto result = net::classifyReply(net::ReplyKind::Json, { "application/json" }, 200, "application/json",
                                             std::move(body), ApiReply::kMaxRows);
            const auto reply = ApiReply::from(std::move(result));
            benchmark::DoNotOptimize(reply.list().size());
        }));
    }
    report(state, text, peak);
}

void EightMegabytesOfEmptyObjectsAsAListReply(benchmark::State& state)
{
    readAsApiReply(state, emptyObjects());
}

void EightMegabytesOfEmptyObjectsInsideAnObject(benchmark::State& state)
{
    readAsApiReply(state, wrappedEmptyObjects());
}

void EightMegabytesOfEmptyObjectsPlainTreeAsBefore(benchmark::State& state)
{
    const auto& text = emptyObjects();
    std::size_t peak = 0;
    std::size_t values = 0;
    for (auto _ : state) {
        peak = std::max(peak, peakOf(text, [&](std::string body) {
            const auto tree = foundation::Json::parse(body, nullptr, false);
            const auto resultCopy = tree;
            const auto replyCopy = resultCopy;
            values = tree.size() + 1;
            benchmark::DoNotOptimize(replyCopy.size());
        }));
    }
    state.counters["body_MB"] = static_cast<double>(text.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_body_byte"] = static_cast<double>(peak) / static_cast<double>(text.size());
    state.counters["values_built"] = static_cast<double>(values);
    // One of the three trees, the body left out.
    state.counters["tree_bytes_per_value"] = static_cast<double>(peak - text.size()) / 3 / static_cast<double>(values);
}

} // namespace

BENCHMARK(EightMegabytesOfEmptyObjectsAsAListReply)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EightMegabytesOfEmptyObjectsInsideAnObject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(EightMegabytesOfEmptyObjectsPlainTreeAsBefore)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();

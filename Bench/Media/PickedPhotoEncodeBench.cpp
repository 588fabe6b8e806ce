// A picked 6300² photo saved or uploaded: its PNG encoded on the main thread
// (as the avatar was) against on the global queue. Goal: no stretch of
// main-loop work over 16 ms while it is encoded. A stretch is the main
// thread's CPU time in one turn of its loop, so waiting for the worker does
// not count; the wall time until the bytes are back is reported beside it.

#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/Image.h"
#include "Platform/Media/ImageEncode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 6300;

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A camera-like photo: smooth gradients with some grain, neither flat nor noise.
const media::ImagePtr& pickedPhoto()
{
    static const media::ImagePtr photo = [] {
        std::vector<uint32_t> argb(static_cast<size_t>(kSide) * kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                argb[static_cast<size_t>(y) * kSide + x] = 0xFF000000u | (static_cast<uint32_t>(x / 25) << 16)
                    | (static_cast<uint32_t>(y / 25) << 8) | static_cast<uint32_t>((x ^ y) & 0x0F);
        return media::Image::fromPixels(kSide, kSide, 1.0, std::move(argb));
    }();
    return photo;
}

void BM_PickedPhotoPngOnTheMainThread(benchmark::State& state)
{
    const auto& photo = pickedPhoto();
    double stretch = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        const double start = threadCpuMs();
        const auto png = photo->pngData();
        stretch = std::max(stretch, threadCpuMs() - start);
        bytes = png ? png->size() : 0;
    }
    state.counters["longest_main_stretch_ms"] = stretch;
    state.counters["png_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PickedPhotoPngOnTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_PickedPhotoPngOnTheGlobalQueue(benchmark::State& state)
{
    const auto& photo = pickedPhoto();
    auto& loop = foundation::RunLoop::main();
    double stretch = 0;
    size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::optional<std::string>> back;
        double start = threadCpuMs();
        media::encodeInBackground(photo, media::PictureEncoding::png(), [&back](std::optional<std::string> png) { back = std::move(png); });
        stretch = std::max(stretch, threadCpuMs() - start);
        while (!back) {
            start = threadCpuMs();
            loop.runOnce(0.05);
            stretch = std::max(stretch, threadCpuMs() - start);
        }
        bytes = *back ? (*back)->size() : 0;
    }
    state.counters["longest_main_stretch_ms"] = stretch;
    state.counters["png_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_PickedPhotoPngOnTheGlobalQueue)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

} // namespace

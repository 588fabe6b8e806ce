// A screen of ten 6300² pictures (club icons: five PNG, five JPEG) shown at
// 50 points, on the visit after the first: every picture is in the disk cache,
// none in memory. Goals: the process's peak resident memory under 150 MB and
// no stretch of main-loop work over 16 ms. A stretch is the main thread's CPU
// time in one turn of its loop (showing the screen and starting the loads,
// each turn that hands a decoded picture over, the paint), so waiting for the
// workers does not count. "WholeThenReduced" decodes each picture whole and
// reduces it afterwards, as the loader did before decoding reduced; run it
// alone (--benchmark_filter) to see its peak, which a process keeps.

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Media/ImageLoader.h"
#include "Platform/Media/ImageLoaderDecode.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/Surface.h"
#include "Platform/UI/Controls/ImageView.h"

#include <benchmark/benchmark.h>
#include <png.h>

#include <jpeglib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 6300;
constexpr int kPictures = 10;
constexpr double kShownPoints = 50;

// A pattern that neither compresses to nothing nor needs the picture whole.
void patternRow(int y, std::vector<unsigned char>& rgb)
{
    for (int x = 0; x < kSide; ++x) {
        rgb[static_cast<size_t>(x) * 3] = static_cast<unsigned char>(x / 25);
        rgb[static_cast<size_t>(x) * 3 + 1] = static_cast<unsigned char>(y / 25);
        rgb[static_cast<size_t>(x) * 3 + 2] = static_cast<unsigned char>((x ^ y) & 0xFF);
    }
}

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Written a row at a time, so making the pictures does not raise the peak.
std::string largePng()
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    std::vector<unsigned char> row(static_cast<size_t>(kSide) * 3);
    for (int y = 0; y < kSide; ++y) {
        patternRow(y, row);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::string largeJpeg()
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = kSide;
    info.image_height = kSide;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<size_t>(kSide) * 3);
    while (info.next_scanline < info.image_height) {
        patternRow(static_cast<int>(info.next_scanline), row);
        JSAMPROW rows[] = { row.data() };
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string urlOf(int index)
{
    return "http://127.0.0.1:1/club-icon-" + std::to_string(index) + (index % 2 ? ".jpg" : ".png");
}

// Ten pictures in the disk cache of a data directory of the bench's own.
struct DiskCache {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("picture-screen-bench-" + std::to_string(::getpid()));
    DiskCache()
    {
        foundation::Paths::setDataDir(dir);
        std::filesystem::create_directories(media::ImageLoader::diskCacheDirectory());
        const std::string png = largePng();
        const std::string jpeg = largeJpeg();
        for (int i = 0; i < kPictures; ++i)
            std::ofstream(media::ImageLoader::diskCachePath(urlOf(i)), std::ios::binary) << (i % 2 ? jpeg : png);
        pngBytes = png.size();
        jpegBytes = jpeg.size();
    }
    ~DiskCache()
    {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    size_t pngBytes { 0 };
    size_t jpegBytes { 0 };
};

DiskCache& diskCache()
{
    static DiskCache cache;
    return cache;
}

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double peakResidentMB()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

struct Screen {
    std::shared_ptr<ui::View> root = std::make_shared<ui::View>(ui::Rect { 0, 0, 320, 568 });
    std::vector<std::shared_ptr<ui::ImageView>> icons;
    media::ImagePtr placeholder = media::Image::filled({ kShownPoints, kShownPoints }, 0xFFCCCCCCu, 2);

    Screen()
    {
        root->setBackgroundColor(ui::Color::white());
        for (int i = 0; i < kPictures; ++i) {
            auto icon = std::make_shared<ui::ImageView>(
                ui::Rect { 10.0 + (i % 5) * 60, 80.0 + (i / 5) * 70, kShownPoints, kShownPoints });
            root->addSubview(icon);
            icons.push_back(icon);
        }
    }
    bool showsAll() const
    {
        return std::all_of(icons.begin(), icons.end(),
                           [&](const auto& icon) { return icon->image() && icon->image() != placeholder; });
    }
};

void BM_TenLargePicturesShownSmall(benchmark::State& state)
{
    auto& cache = diskCache();
    auto& loop = foundation::RunLoop::main();
    auto& loader = media::ImageLoader::shared();
    render::Surface surface(640, 1136);
    render::Painter painter(2);
    // The longest stretch of each kind: showing the screen (its loads and
    // first paint), a turn that hands pictures over, the paint with them.
    double showing = 0;
    double handing = 0;
    double painting = 0;
    int shownWidth = 0;
    painter.paint(*std::make_shared<ui::View>(ui::Rect { 0, 0, 320, 568 }), surface); // the painter's own first use
    for (auto _ : state) {
        loader.clearMemoryCache();
        Screen screen;
        double start = threadCpuMs();
        for (int i = 0; i < kPictures; ++i)
            loader.load(urlOf(i), screen.placeholder, screen.icons[static_cast<size_t>(i)]);
        painter.paint(*screen.root, surface);
        showing = std::max(showing, threadCpuMs() - start);
        while (!screen.showsAll()) {
            start = threadCpuMs();
            loop.runOnce(0.05);
            handing = std::max(handing, threadCpuMs() - start);
        }
        start = threadCpuMs();
        painter.paint(*screen.root, surface);
        painting = std::max(painting, threadCpuMs() - start);
        shownWidth = screen.icons.front()->image()->pixelWidth();
        benchmark::DoNotOptimize(surface.pixel(40, 200));
    }
    state.counters["longest_main_stretch_ms"] = std::max({ showing, handing, painting });
    state.counters["showing_ms"] = showing;
    state.counters["handing_over_ms"] = handing;
    state.counters["painting_ms"] = painting;
    state.counters["rss_peak_MB"] = peakResidentMB();
    state.counters["shown_pixels_wide"] = shownWidth;
    state.counters["png_MB"] = static_cast<double>(cache.pngBytes) / 1e6;
    state.counters["jpeg_MB"] = static_cast<double>(cache.jpegBytes) / 1e6;
}
BENCHMARK(BM_TenLargePicturesShownSmall)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WholeThenReduced(benchmark::State& state)
{
    diskCache();
    for (auto _ : state) {
        for (int i = 0; i < kPictures; ++i) {
            std::ifstream in(media::ImageLoader::diskCachePath(urlOf(i)), std::ios::binary);
            const std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
            auto reduced = media::reducedToCover(media::Image::fromData(bytes), { 100, 100 });
            benchmark::DoNotOptimize(reduced->pixels().data());
        }
    }
    state.counters["rss_peak_MB"] = peakResidentMB();
}
BENCHMARK(BM_WholeThenReduced)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();

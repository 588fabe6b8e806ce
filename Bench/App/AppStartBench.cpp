// A headless start with the reference server on loopback:
// - in this process, from the application's launch to the first painted
//   home screen (the start-up requests answered, the launch cover gone);
// - the velmora program itself, from exec to the end of a script that waits
//   out the launch cover and paints the screen, with its peak memory.

#include "Class/Core/Shell/AppSettings.h"
#include "Class/Core/Shell/AppDelegate.h"

#include "Platform/Foundation/Clock.h"
#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Render/Snapshot.h"
#include "Platform/Services/AdvertisingClient.h"
#include "Platform/Services/SharingClient.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Views/Application.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/PushRegistrar.h"
#include "RefServer/RefServer.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// The app's settings are given before the first benchmark, as the program gives them at start.
[[maybe_unused]] const bool g_appSettings = (AppSettings::start(), true);

namespace fs = std::filesystem;

// One reference server and push registrar for the whole run.
struct Peers {
    Peers()
    {
        root = fs::temp_directory_path() / ("velmora-appbench-" + std::to_string(::getpid()));
        fs::create_directories(root);
        refserver::RefServerOptions options;
        options.dataDir = root / "refserver";
        server = std::make_unique<refserver::RefServer>(options);
        if (!server->start() || !registrar.start(0))
            std::abort();
    }
    ~Peers()
    {
        server->stop();
        registrar.stop();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // The settings that point the app at these peers.
    void pointAppHere() const
    {
        foundation::Settings::set("API_BASE_URL", server->apiBaseUrl());
        foundation::Settings::set("STATS_URL", server->statsUrl());
        foundation::Settings::set("PUSH_REGISTRAR", "127.0.0.1:" + std::to_string(registrar.port()));
    }

    fs::path root;
    std::unique_ptr<refserver::RefServer> server;
    refserver::PushRegistrar registrar;
};

Peers& peers()
{
    static Peers p;
    return p;
}

// A later start of an installed app (no guide pages) in a fresh data folder.
fs::path installedDataDir(int run)
{
    const auto dir = peers().root / ("data-" + std::to_string(run));
    fs::create_directories(dir);
    foundation::Paths::setDataDir(dir);
    foundation::Settings::reload();
    peers().pointAppHere();
    auto& defaults = foundation::UserDefaults::standard();
    defaults.setBool(true, "everLaunched");
    defaults.setObject("20150707", "vierson");
    defaults.setObject("1", "school_id");
    return dir;
}

bool startRequestsAnswered()
{
    for (const char* action : { "PersonalCenter/getPersonalMap", "Ad/getStartAd" }) {
        auto last = peers().server->lastRequestTo(refserver::schoolActionPath(action));
        if (!last || last->status == 0)
            return false;
    }
    return true;
}

void BM_HeadlessStartToPaintedHome(benchmark::State& state)
{
    foundation::setLogEcho(false);
    auto& loop = foundation::RunLoop::main();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto dir = installedDataDir(run++);
        loop.reset(std::make_shared<foundation::ManualClock>(1436254200.0));
        peers().server->clearRequests();
        state.ResumeTiming();

        auto delegate = std::make_shared<AppDelegate>();
        auto& application = ui::Application::shared();
        application.setDelegate(delegate);
        application.launch();
        loop.runUntil(startRequestsAnswered, 5.0);
        loop.settle(5.0);
        loop.advance(AppDelegate::kLaunchCoverSeconds);
        auto png = render::snapshotPngBytes(*delegate->window);
        benchmark::DoNotOptimize(png);

        state.PauseTiming();
        ui::AlertView::removeAll();
        application.reset();
        services::AdvertisingClient::shared().reset();
        services::SharingClient::shared().reset();
        delegate.reset();
        loop.settle(2.0);
        loop.reset(std::make_shared<foundation::ManualClock>(1436254200.0));
        std::error_code ec;
        fs::remove_all(dir, ec);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessStartToPaintedHome)->Unit(benchmark::kMillisecond)->UseRealTime();

// The program as a user starts it; peak_rss_MB is its peak resident memory.
void BM_VelmoraProgramHeadlessStart(benchmark::State& state)
{
    const auto work = peers().root / "program";
    fs::create_directories(work);
    const auto script = work / "start.txt";
    std::ofstream(script) << "wait 3\nscreenshot " << (work / "home.png").string() << "\n";
    long peakKilobytes = 0;
    int run = 0;
    for (auto _ : state) {
        const auto data = work / ("data-" + std::to_string(run++));
        fs::create_directories(data);
        std::ofstream(data / "velmora.conf") << "API_BASE_URL=" << peers().server->apiBaseUrl() << "\n"
                                             << "STATS_URL=" << peers().server->statsUrl() << "\n"
                                             << "PUSH_REGISTRAR=127.0.0.1:" << peers().registrar.port() << "\n";
        const pid_t child = ::fork();
        if (child == 0) {
            const int devnull = ::open("/dev/null", O_WRONLY);
            ::dup2(devnull, 1);
            ::dup2(devnull, 2);
            ::unsetenv("DISPLAY");
            ::unsetenv("WAYLAND_DISPLAY");
            ::execl(VELMORA_BINARY, VELMORA_BINARY, "--data-dir", data.c_str(), "--headless", "--script",
                    script.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        rusage usage {};
        ::wait4(child, &status, 0, &usage);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("velmora did not finish its script");
            break;
        }
        peakKilobytes = std::max(peakKilobytes, usage.ru_maxrss);
    }
    state.counters["peak_rss_MB"] = static_cast<double>(peakKilobytes) / 1024.0;
}
BENCHMARK(BM_VelmoraProgramHeadlessStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

BENCHMARK_MAIN();

// The cost of the request convention: building one signed request, and one
// signed POST round trip to the reference server on loopback next to a bare
// libcurl POST of the same form (same server, same run), so their ratio shows
// what the client and the run loop add.

#include "Class/Core/Shell/AppSettings.h"
#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Paths.h"
#include "Platform/Foundation/RunLoop.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/UrlEncoding.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/RefServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <filesystem>
#include <memory>

namespace {

// The app's settings are given before the first benchmark, as the program gives them at start.
[[maybe_unused]] const bool g_appSettings = (AppSettings::start(), true);

// The server checks this action's sign; the values it signs come from its own
// registration, so the bench keeps passing when the action's fields change.
ApiAction makeAction()
{
    ApiAction action {
        .path = "Student/getStudent",
        .fields = { { "student_id", "10086" }, { "school_id", "1" }, { "name", "张三" } },
    };
    if (const auto registered = refserver::ActionRegistry::global().find(refserver::schoolActionPath(action.path)))
        for (const auto& name : registered->signedFields)
            action.signs.emplace_back(name);
    return action;
}

// Built on first use, after every registration has run.
const ApiAction& benchAction()
{
    static const ApiAction action = makeAction();
    return action;
}

// One server for the whole run, answering the action with a small object.
struct Fixture {
    Fixture()
    {
        dataDir = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
        foundation::Paths::setDataDir(dataDir);
        refserver::RefServerOptions options;
        options.dataDir = dataDir / "refserver";
        server = std::make_unique<refserver::RefServer>(options);
        if (!server->start())
            std::abort();
        server->script(refserver::schoolActionPath(benchAction().path),
                       refserver::ScriptedAnswer::json({ { "error", 0 }, { "id", "10086" } }).always());
        foundation::Settings::set("API_BASE_URL", server->apiBaseUrl());
    }
    ~Fixture()
    {
        server->stop();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    std::filesystem::path dataDir;
    std::unique_ptr<refserver::RefServer> server;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_BuildSignedRequest(benchmark::State& state)
{
    for (auto _ : state) {
        const auto request = ApiRequest::build(benchAction(), HelpUtil::generateTimestemp());
        auto body = net::formEncode(request.form);
        benchmark::DoNotOptimize(body);
    }
}
BENCHMARK(BM_BuildSignedRequest);

void BM_SignedPostRoundTrip(benchmark::State& state)
{
    fixture();
    auto& loop = foundation::RunLoop::main();
    for (auto _ : state) {
        bool done = false;
        ApiRequest::post(benchAction(), [&](const ApiReply& reply) {
            if (!reply.isObject())
                std::abort();
            done = true;
        });
        loop.runUntil([&] { return done; }, 10.0);
    }
}
BENCHMARK(BM_SignedPostRoundTrip)->UseRealTime();

// The HTTP client alone with the same signed form, to tell the client's
// share of the round trip from the convention's.
void BM_HttpClientPost(benchmark::State& state)
{
    fixture();
    auto& loop = foundation::RunLoop::main();
    const auto url = ApiRequest::actionUrl(ApiApplication::School, benchAction().path);
    const auto form = ApiRequest::signedFields(benchAction(), HelpUtil::generateTimestemp());
    for (auto _ : state) {
        bool done = false;
        net::HttpClient::shared().postForm(url, form, [&](const net::HttpResult&) { done = true; });
        loop.runUntil([&] { return done; }, 10.0);
    }
}
BENCHMARK(BM_HttpClientPost)->UseRealTime();

size_t collect(char* data, size_t size, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

void BM_BareCurlPost(benchmark::State& state)
{
    fixture();
    const auto url = ApiRequest::actionUrl(ApiApplication::School, benchAction().path);
    const auto body = net::formEncode(ApiRequest::signedFields(benchAction(), HelpUtil::generateTimestemp()));
    CURL* curl = curl_easy_init();
    std::string reply;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
    for (auto _ : state) {
        reply.clear();
        if (curl_easy_perform(curl) != CURLE_OK)
            std::abort();
        benchmark::DoNotOptimize(reply);
    }
    curl_easy_cleanup(curl);
}
BENCHMARK(BM_BareCurlPost)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

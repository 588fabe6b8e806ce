// How transfers move through the engine: kept connections and handles, requests from
// several threads, transfers that overlap, long replies and names to look up.

#include "Platform/Net/CurlHandlePool.h"
#include "Tests/Support/HangGuard.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Net/HttpEngine.h"
#include "Tests/Platform/Net/HttpTestServer.h"
#include "Tests/Platform/Net/KeptConnectionCloser.h"
#include "Tests/Platform/Net/RawTcpListener.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/PlatformTest.h"

#include <httplib.h>

#include <chrono>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace net;
using nettest::HttpTestServer;

// Keeps connections open between requests, and notes which client port and
// which Accept-Encoding each request came with.
class KeepAliveServer {
public:
    KeepAliveServer()
    {
        m_http.http().Post("/k", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(m_mutex);
                m_clientPorts.insert(request.remote_port);
                m_acceptEncodings.push_back(request.get_header_value("Accept-Encoding"));
            }
            response.set_content(R"({"error":0,"id":"10086"})", "application/json");
        });
        EXPECT_TRUE(m_http.start()) << "the keep-alive server does not accept";
    }

    std::string url() const { return m_http.url("/k"); }
    std::set<int> clientPorts() const
    {
        std::lock_guard lock(m_mutex);
        return m_clientPorts;
    }
    std::vector<std::string> acceptEncodings() const
    {
        std::lock_guard lock(m_mutex);
        return m_acceptEncodings;
    }

private:
    mutable std::mutex m_mutex;
    std::set<int> m_clientPorts;
    std::vector<std::string> m_acceptEncodings;
    testsupport::LoopbackHttpServer m_http; // last: stopped before what its handler uses goes
};

class HttpEngineTest : public testsupport::PlatformTest {
protected:
    // A client of each test's own: no connection kept from another test's
    // server, and no deadline another test's transfers left armed on the loop.
    HttpClient& client() { return m_client; }

    HttpResult waitFor(const std::function<std::shared_ptr<HttpTask>(HttpCompletion)>& start)
    {
        std::optional<HttpResult> result;
        start([&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(testsupport::runUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResult {});
    }

private:
    HttpClient m_client;
};

TEST_F(HttpEngineTest, SequentialRequestsKeepOneConnectionAndAskForPlainReplies)
{
    KeepAliveServer server;
    for (int i = 0; i < 5; ++i) {
        auto result = waitFor([&](HttpCompletion done) { return client().postForm(server.url(), { { "i", std::to_string(i) } }, done); });
        EXPECT_EQ(result.outcome, HttpOutcome::Reply);
        EXPECT_EQ(result.json["id"], "10086");
    }
    EXPECT_EQ(server.clientPorts().size(), 1u);
    EXPECT_EQ(server.acceptEncodings(), std::vector<std::string>(5, ""));
}

TEST_F(HttpEngineTest, RequestsStartedOnOtherThreadsEachCompleteOnceOnTheMainThread)
{
    HttpTestServer server;
    server.answer("/t", { 200, "application/json", "[1]" });
    constexpr int kThreads = 4;
    constexpr int kEach = 5;
    const auto mainThread = std::this_thread::get_id();
    int completions = 0;
    int offMain = 0;
    std::vector<std::thread> starters;
    for (int t = 0; t < kThreads; ++t)
        starters.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i)
                client().get(server.url("/t"), { { "from", std::to_string(t) } }, [&](const HttpResult& r) {
                    EXPECT_EQ(r.outcome, HttpOutcome::Reply);
                    if (std::this_thread::get_id() != mainThread)
                        ++offMain;
                    ++completions;
                });
        });
    for (auto& starter : starters)
        starter.join();
    ASSERT_TRUE(testsupport::runUntil([&] { return completions == kThreads * kEach; }));
    EXPECT_TRUE(testsupport::settle());
    EXPECT_EQ(completions, kThreads * kEach);
    EXPECT_EQ(offMain, 0);
    EXPECT_EQ(server.requests().size(), static_cast<size_t>(kThreads * kEach));
}

TEST_F(HttpEngineTest, RequestStartedWhileAnotherWaitsIsNotHeldBehindIt)
{
    HttpTestServer server;
    server.answer("/slow", { 200, "application/json", "[\"slow\"]", 5.0 });
    server.answer("/fast", { 200, "application/json", "[\"fast\"]" });
    bool slowDone = false;
    std::optional<HttpResult> fast;
    auto slow = client().postForm(server.url("/slow"), {}, [&](const HttpResult&) { slowDone = true; });
    // The worker is now waiting on the slow exchange's socket alone.
    ASSERT_TRUE(testsupport::runUntil([&] { return !server.requests().empty(); }));
    client().postForm(server.url("/fast"), {}, [&](const HttpResult& r) { fast = r; });
    ASSERT_TRUE(testsupport::runUntil([&] { return fast.has_value(); }));
    EXPECT_EQ(fast->json, nlohmann::json::parse("[\"fast\"]"));
    EXPECT_FALSE(slowDone);
    slow->cancel();
    EXPECT_TRUE(testsupport::settle());
}

TEST_F(HttpEngineTest, LongReplyArrivesWhole)
{
    HttpTestServer server;
    std::string body;
    for (int i = 0; body.size() < 3'000'000; ++i)
        body += std::to_string(i) + ',';
    server.answer("/long", { 200, "text/plain", body });
    auto result = waitFor([&](HttpCompletion done) { return client().get(server.url("/long"), {}, done, ReplyKind::Raw); });
    EXPECT_EQ(result.outcome, HttpOutcome::Reply);
    EXPECT_EQ(result.body.size(), body.size());
    EXPECT_TRUE(result.body == body);
}

TEST_F(HttpEngineTest, NamedHostIsLookedUpAndReached)
{
    HttpTestServer server;
    server.answer("/named", { 200, "application/json", "{\"ok\":1}" });
    auto result = waitFor([&](HttpCompletion done) {
        return client().get("http://localhost:" + std::to_string(server.port()) + "/named", {}, done);
    });
    EXPECT_EQ(result.outcome, HttpOutcome::Reply);
    EXPECT_EQ(result.json["ok"], 1);
}

} // namespace

namespace {

// Handles are kept between transfers; what one request set must not reach the next.
TEST_F(HttpEngineTest, AKeptHandleCarriesNothingOfTheRequestBefore)
{
    HttpTestServer server;
    server.answer("/post", { 200, "application/json", "{}" });
    server.answer("/get", { 200, "application/json", "{}" });
    HttpRequest first;
    first.url = server.url("/post");
    first.form = { { "code", "1234" } };
    first.headers = { { "X-Client", "velmora" } };
    waitFor([&](HttpCompletion done) { return client().send(first, done); });
    waitFor([&](HttpCompletion done) { return client().get(server.url("/get"), {}, done); });

    const auto received = server.requests();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].method, "GET");
    EXPECT_EQ(received[1].body, "");
    EXPECT_EQ(received[1].header("X-Client"), "");
    EXPECT_EQ(received[1].header("Content-Type"), "");
}

// Kept connections stay in the engine's wait set between requests; one the
// server closes must neither hold the next request up nor keep waking the loop.
TEST_F(HttpEngineTest, AServerThatClosesEachConnectionIsReachedAgainAndTheLoopRestsAfter)
{
    nettest::RawTcpListener listener("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 3\r\n\r\n[1]");
    for (int i = 0; i < 3; ++i) {
        const auto result = waitFor([&](HttpCompletion done) { return client().postForm(listener.url("/x"), {}, done); });
        EXPECT_EQ(result.outcome, HttpOutcome::Reply) << "request " << i;
    }
    // The reply can arrive before the listener closes: the turns are counted
    // once the last close is on its way, so the loop has it to notice. The
    // close wakes the loop once, and the engine's timer, which only ever moves
    // earlier, may still fire once at a deadline an earlier transfer set;
    // then the loop rests, however late either comes on a busy machine.
    ASSERT_TRUE(listener.waitForCloses(3));
    int busyTurns = 0;
    int quietInARow = 0;
    for (int turn = 0; turn < 100 && quietInARow < 5; ++turn) {
        if (loop().runOnce(0.02)) {
            ++busyTurns;
            quietInARow = 0;
        } else {
            ++quietInARow;
        }
    }
    EXPECT_EQ(quietInARow, 5) << "the loop kept waking";
    EXPECT_LE(busyTurns, 2);
}

// The engine's timer is moved only to earlier deadlines, so an earlier
// request's deadline can still be armed and fire first; the later transfer's
// own time-out must still end it.
TEST_F(HttpEngineTest, ATimeOutLaterThanAnEarlierRequestsStillEndsTheTransfer)
{
    HttpTestServer server;
    server.answer("/fast", { 200, "application/json", "[]" });
    // Answered only after the hang guard: a failure within it is the time-out's.
    server.answer("/slow", { 200, "application/json", "[]", testsupport::kHangGuardSeconds });
    HttpRequest fast;
    fast.url = server.url("/fast");
    fast.timeout = 0.1; // its deadline stays armed after it finished
    waitFor([&](HttpCompletion done) { return client().send(fast, done); });

    HttpRequest slow;
    slow.url = server.url("/slow");
    slow.timeout = 0.6;
    const auto started = std::chrono::steady_clock::now();
    const auto result = waitFor([&](HttpCompletion done) { return client().send(slow, done); });
    EXPECT_EQ(result.outcome, HttpOutcome::Failure);
    EXPECT_LT(std::chrono::steady_clock::now() - started, testsupport::kHangGuard);
}

TEST(CurlHandlePoolTest, KeepsGivenHandlesUpToItsSize)
{
    HttpEngine::initialiseCurl();
    CurlHandlePool pool(2);
    void* a = pool.take();
    void* b = pool.take();
    void* c = pool.take();
    ASSERT_TRUE(a && b && c);
    pool.give(a);
    pool.give(b);
    pool.give(c);
    EXPECT_EQ(pool.idleCount(), 2u);
    const std::set<void*> kept { pool.take(), pool.take() };
    EXPECT_EQ(kept, (std::set<void*> { a, b }));
    for (void* easy : kept)
        pool.give(easy);
}

} // namespace

namespace nettest {

void PrintTo(KeptConnectionCloser::Close how, std::ostream* out)
{
    *out << (how == KeptConnectionCloser::Close::AfterReading ? "after reading the request" : "with the request unread");
}

} // namespace nettest

namespace {

// A server may end a kept connection just as the next request goes out on
// it. Nothing of that request was answered, so it goes again, once, on a
// fresh connection, and the caller sees only the answer.
class KeptConnectionClosedTest : public HttpEngineTest,
                                 public ::testing::WithParamInterface<nettest::KeptConnectionCloser::Close> { };

TEST_P(KeptConnectionClosedTest, TheRequestGoesAgainOnAFreshConnection)
{
    nettest::KeptConnectionCloser server(GetParam(),
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 9\r\n\r\n{\"id\":10}");
    for (int i = 0; i < 2; ++i) {
        const auto result = waitFor([&](HttpCompletion done) { return client().postForm(server.url("/x"), { { "i", "1" } }, done); });
        EXPECT_EQ(result.outcome, HttpOutcome::Reply) << "request " << i << ": " << result.error;
        EXPECT_EQ(result.json["id"], 10) << "request " << i;
    }
    EXPECT_TRUE(server.waitForDrops(1));
    EXPECT_EQ(server.connections(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Closes, KeptConnectionClosedTest,
    ::testing::Values(nettest::KeptConnectionCloser::Close::AfterReading, nettest::KeptConnectionCloser::Close::Unread),
    [](const auto& info) {
        return info.param == nettest::KeptConnectionCloser::Close::AfterReading ? std::string("AfterReadingTheRequest")
                                                                               : std::string("WithTheRequestUnread");
    });

} // namespace

namespace {

// A server may close a connection on which no request has come for a while.
// A request started while the loop is busy must not leave its fresh
// connection silent until the loop's next turn: it reaches a server on
// loopback before any turn.
TEST_F(HttpEngineTest, ARequestReachesTheServerBeforeTheLoopTakesATurn)
{
    nettest::RawTcpListener server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 9\r\n\r\n{\"id\":10}");
    std::optional<HttpResult> result;
    client().postForm(server.url("/x"), { { "i", "1" } }, [&](const HttpResult& r) { result = r; });
    // Read whole, answered and closed by the server, with the loop standing still.
    ASSERT_TRUE(server.waitForCloses(1)) << "the request waited for the loop";
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_NE(server.requests()[0].find("i=1"), std::string::npos);
    ASSERT_TRUE(testsupport::runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, HttpOutcome::Reply) << result->error;
    EXPECT_EQ(result->json["id"], 10);
}

} // namespace

// A reply body longer than the cap (setting HTTP_MAX_REPLY_BYTES) is a
// failure, and its transfer stops as soon as the cap is passed.

#include "Platform/Foundation/Settings.h"
#include "Platform/Net/HttpClient.h"
#include "Tests/Platform/Net/HttpTestServer.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/PlatformTest.h"

#include <httplib.h>

#include <atomic>
#include <optional>

namespace {
using namespace net;
using nettest::HttpTestServer;

class HttpReplyCapTest : public testsupport::PlatformTest {
protected:
    HttpResult get(const std::string& url, ReplyKind kind = ReplyKind::Raw)
    {
        std::optional<HttpResult> result;
        HttpClient::shared().get(url, {}, [&](const HttpResult& r) { result = r; }, kind);
        EXPECT_TRUE(testsupport::runUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResult {});
    }
};

TEST_F(HttpReplyCapTest, BodiesUpToTheCapArriveAndLongerOnesFail)
{
    foundation::Settings::set("HTTP_MAX_REPLY_BYTES", "2000");
    HttpTestServer server;
    struct Case {
        const char* path;
        size_t bytes;
        HttpOutcome outcome;
    };
    const Case cases[] = {
        { "/under", 1999, HttpOutcome::Reply },
        { "/at", 2000, HttpOutcome::Reply },
        { "/over", 2001, HttpOutcome::Failure },
        { "/far-over", 5'000'000, HttpOutcome::Failure },
    };
    for (const auto& c : cases)
        server.answer(c.path, { 200, "text/plain", std::string(c.bytes, 'x') });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto result = get(server.url(c.path));
        EXPECT_EQ(result.outcome, c.outcome);
        if (c.outcome == HttpOutcome::Reply)
            EXPECT_EQ(result.body.size(), c.bytes);
        else
            EXPECT_EQ(result.error, "reply body too large");
    }
}

TEST_F(HttpReplyCapTest, TheDefaultCapIsEightMegabytes)
{
    HttpTestServer server;
    server.answer("/at", { 200, "text/plain", std::string(8u << 20, 'x') });
    server.answer("/over", { 200, "text/plain", std::string((8u << 20) + 1, 'x') });
    EXPECT_EQ(get(server.url("/at")).outcome, HttpOutcome::Reply);
    EXPECT_EQ(get(server.url("/over")).error, "reply body too large");
}

// A body of unknown length that would never end: the client stops reading once
// past the cap, long before the request's time-out.
TEST_F(HttpReplyCapTest, AnEndlessBodyStopsOncePastTheCap)
{
    foundation::Settings::set("HTTP_MAX_REPLY_BYTES", "1048576");
    foundation::Settings::set("HTTP_TIMEOUT", "60");
    constexpr size_t kChunk = 64 * 1024;
    constexpr size_t kBound = 1024 * kChunk; // the server gives up after 64 MB
    std::atomic<size_t> sent { 0 };
    testsupport::LoopbackHttpServer endless;
    endless.http().Get("/endless", [&](const httplib::Request&, httplib::Response& response) {
        response.set_chunked_content_provider("application/json", [&](size_t, httplib::DataSink& sink) {
            if (sent >= kBound)
                return false;
            const std::string chunk(kChunk, ' ');
            if (!sink.write(chunk.data(), chunk.size()))
                return false;
            sent += kChunk;
            return true;
        });
    });
    ASSERT_TRUE(endless.start());

    const auto result = get(endless.url("/endless"), ReplyKind::Json);
    EXPECT_EQ(result.outcome, HttpOutcome::Failure);
    EXPECT_EQ(result.error, "reply body too large");
    endless.stop();
    // What the sockets' buffers took beyond the cap, not the whole stream.
    EXPECT_LT(sent.load(), kBound / 2);
}

} // namespace

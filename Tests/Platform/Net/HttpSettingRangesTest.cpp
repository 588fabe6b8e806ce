// Absurd numbers in the HTTP settings read as their defaults: an infinite or
// huge time-out no longer fails every request at once, and a huge reply cap
// no longer refuses every reply.

#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Net/HttpClient.h"
#include "Tests/Platform/Net/HttpTestServer.h"
#include "Tests/Support/PlatformTest.h"

#include <optional>

namespace {
using namespace net;
using nettest::HttpTestServer;

using HttpSettingRangesTest = testsupport::PlatformTest;

TEST_F(HttpSettingRangesTest, RequestsGoOnWithTheDefaultInsteadOfAnAbsurdValue)
{
    HttpTestServer server;
    // Past the smallest cap a setting may give (1 KB), far below the default (8 MB).
    const std::string body(4096, 'x');
    server.answer("/a", { 200, "text/plain", body });
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        { "HTTP_TIMEOUT", "inf" },
        { "HTTP_TIMEOUT", "1e16" },
        { "HTTP_TIMEOUT", "1e300" },
        { "HTTP_TIMEOUT", "-inf" },
        { "HTTP_CONNECT_TIMEOUT", "inf" },
        { "HTTP_CONNECT_TIMEOUT", "1e16" },
        { "HTTP_MAX_REPLY_BYTES", "1e300" },
        { "HTTP_MAX_REPLY_BYTES", "inf" },
        { "HTTP_MAX_REPLY_BYTES", "1e20" },
        { "HTTP_MAX_REPLY_BYTES", "1023" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        foundation::Settings::set(c.name, c.value);
        foundation::LogCapture log;
        std::optional<HttpResult> result;
        HttpClient::shared().get(server.url("/a"), {}, [&](const HttpResult& r) { result = r; }, ReplyKind::Raw);
        ASSERT_TRUE(loop().runUntil([&] { return result.has_value(); }, 20.0));
        EXPECT_EQ(result->outcome, HttpOutcome::Reply) << result->error;
        EXPECT_EQ(result->body, body);
        EXPECT_TRUE(log.contains(std::string("setting ") + c.name + ": \"" + c.value + "\""));
        foundation::Settings::clearOverrides();
    }
}

} // namespace

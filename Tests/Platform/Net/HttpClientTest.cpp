#include "Platform/Foundation/Log.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Net/HttpClient.h"
#include "Tests/Platform/Net/HttpTestServer.h"
#include "Tests/Platform/Net/RawTcpListener.h"
#include "Tests/Support/PlatformTest.h"

#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>
#include <thread>

namespace {
using namespace net;
using nettest::HttpTestServer;
using nettest::RawTcpListener;
using nettest::ScriptedAnswer;
using ::testing::HasSubstr;

class HttpClientTest : public testsupport::PlatformTest {
protected:
    HttpClient& client() { return HttpClient::shared(); }

    // Sends and pumps the main loop until the completion ran.
    HttpResult exchange(HttpRequest request)
    {
        std::optional<HttpResult> result;
        client().send(std::move(request), [&](const HttpResult& r) { result = r; });
        EXPECT_TRUE(testsupport::runUntil([&] { return result.has_value(); }));
        return result.value_or(HttpResult {});
    }

    HttpResult post(const std::string& url, Fields form = {})
    {
        HttpRequest request;
        request.url = url;
        request.form = std::move(form);
        return exchange(std::move(request));
    }

    HttpTestServer server;
};

TEST_F(HttpClientTest, CompletionRunsOnTheMainThreadAndCountsAsIo)
{
    server.answer("/a", { 200, "application/json", R"({"error":0})" });
    std::optional<std::thread::id> ranOn;
    client().postForm(server.url("/a"), {}, [&](const HttpResult&) { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(loop().outstandingIo(), 1);
    ASSERT_TRUE(testsupport::runUntil([&] { return ranOn.has_value(); }));
    EXPECT_EQ(*ranOn, std::this_thread::get_id());
    EXPECT_TRUE(testsupport::settle());
    EXPECT_EQ(loop().outstandingIo(), 0);
}

TEST_F(HttpClientTest, FormGoesOutUtf8UrlencodedInOrder)
{
    server.answer("/form", { 200, "application/json", "[]" });
    Fields form { { "name", "张三 李四" }, { "amp", "a&b" }, { "eq", "x=y" }, { "plus", "1+1" }, { "a", "" } };
    post(server.url("/form"), form);

    auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].body, "name=%E5%BC%A0%E4%B8%89%20%E6%9D%8E%E5%9B%9B&amp=a%26b&eq=x%3Dy&plus=1%2B1&a=");
    EXPECT_EQ(received[0].header("Content-Type"),
              std::string("application/x-www-form-urlencoded; charset=utf-8"));
    // A standard form reader gets the values back unchanged.
    std::vector<std::pair<std::string, std::string>> decoded(received[0].params.begin(), received[0].params.end());
    std::sort(form.begin(), form.end());
    EXPECT_EQ(decoded, form);
}

TEST_F(HttpClientTest, GetAppendsTheEncodedQuery)
{
    server.answer("/q", { 200, "application/json", "{}" });
    std::optional<HttpResult> result;
    client().get(server.url("/q"), { { "phone", "138 0000" }, { "date", "2015-12&13" }, { "名", "值+" } },
                 [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(testsupport::runUntil([&] { return result.has_value(); }));

    auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].rawQuery, "phone=138%200000&date=2015-12%2613&%E5%90%8D=%E5%80%BC%2B");
    EXPECT_EQ(received[0].params.find("名")->second, "值+");
    EXPECT_TRUE(received[0].body.empty());
}

struct ClassificationCase {
    const char* name;
    ScriptedAnswer answer;
    HttpOutcome outcome;
    nlohmann::json json;
};

// Test names and gtest's output show the case's name, not its bytes.
void PrintTo(const ClassificationCase& c, std::ostream* os) { *os << c.name; }

class HttpClassificationTest : public HttpClientTest, public ::testing::WithParamInterface<ClassificationCase> { };

TEST_P(HttpClassificationTest, ClassifiesTheReply)
{
    const auto& c = GetParam();
    server.answer("/r", c.answer);
    auto result = post(server.url("/r"));
    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(result.status, c.answer.status);
    EXPECT_EQ(result.body, c.answer.body);
    if (c.outcome == HttpOutcome::Reply)
        EXPECT_EQ(result.json, c.json);
    else
        EXPECT_TRUE(result.json.is_null());
    EXPECT_EQ(result.error.empty(), c.outcome != HttpOutcome::Failure);
}

INSTANTIATE_TEST_SUITE_P(Replies, HttpClassificationTest, ::testing::Values(
    ClassificationCase { "List", { 200, "application/json", R"([{"id":1},{"id":null}])" }, HttpOutcome::Reply,
                         nlohmann::json::parse(R"([{"id":1},{"id":null}])") },
    ClassificationCase { "Object", { 200, "text/json", R"({"error":0,"id":"7"})" }, HttpOutcome::Reply,
                         nlohmann::json::parse(R"({"error":0,"id":"7"})") },
    ClassificationCase { "JavascriptWithCharset", { 200, "Text/JavaScript; charset=UTF-8", "{\"a\":\"中\"}" },
                         HttpOutcome::Reply, nlohmann::json::parse("{\"a\":\"中\"}") },
    ClassificationCase { "Created", { 201, "application/json", "[]" }, HttpOutcome::Reply, nlohmann::json::array() },
    ClassificationCase { "EmptyBody", { 200, "application/json", "" }, HttpOutcome::Empty, {} },
    ClassificationCase { "WhitespaceBody", { 200, "text/html", " \r\n\t" }, HttpOutcome::Empty, {} },
    ClassificationCase { "Null", { 200, "application/json", "null" }, HttpOutcome::Empty, {} },
    ClassificationCase { "NotFound", { 404, "application/json", "{}" }, HttpOutcome::Failure, {} },
    ClassificationCase { "ServerError", { 500, "text/html", "" }, HttpOutcome::Failure, {} },
    ClassificationCase { "OtherContentType", { 200, "text/html", "{\"error\":0}" }, HttpOutcome::Failure, {} },
    ClassificationCase { "NoContentType", { 200, "", "{\"error\":0}" }, HttpOutcome::Failure, {} },
    ClassificationCase { "NotJson", { 200, "application/json", "<html>oops</html>" }, HttpOutcome::Failure, {} },
    ClassificationCase { "TruncatedJson", { 200, "application/json", "[{\"id\":1}," }, HttpOutcome::Failure, {} }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpClientTest, AcceptedContentTypesAreSetPerRequest)
{
    server.answer("/p", { 200, "text/plain", "[1]" });
    HttpRequest request;
    request.url = server.url("/p");
    request.acceptedContentTypes = { "text/plain" };
    auto result = exchange(request);
    EXPECT_EQ(result.outcome, HttpOutcome::Reply);
    EXPECT_EQ(result.json, nlohmann::json::parse("[1]"));
    EXPECT_EQ(result.contentType, "text/plain");
}

TEST_F(HttpClientTest, DroppedConnectionIsAFailure)
{
    RawTcpListener listener;
    auto result = post(listener.url("/x"), { { "a", "1" } });
    EXPECT_EQ(result.outcome, HttpOutcome::Failure);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, RefusedPortIsAFailure)
{
    auto result = post("http://127.0.0.1:" + std::to_string(RawTcpListener::closedPort()) + "/x");
    EXPECT_EQ(result.outcome, HttpOutcome::Failure);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, ShortBodyThanAnnouncedIsAFailure)
{
    RawTcpListener listener("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n[1,2]");
    auto result = post(listener.url("/x"));
    EXPECT_EQ(result.outcome, HttpOutcome::Failure);
}

TEST_F(HttpClientTest, RawKindTakesAnyContentTypeButNeeds2xx)
{
    server.answer("/pic", { 200, "text/html; charset=utf-8", "http://127.0.0.1/upload/a.png" });
    server.answer("/gone", { 410, "text/plain", "gone" });
    std::optional<HttpResult> ok, gone;
    client().get(server.url("/pic"), {}, [&](const HttpResult& r) { ok = r; }, ReplyKind::Raw);
    client().get(server.url("/gone"), {}, [&](const HttpResult& r) { gone = r; }, ReplyKind::Raw);
    ASSERT_TRUE(testsupport::runUntil([&] { return ok && gone; }));
    EXPECT_EQ(ok->outcome, HttpOutcome::Reply);
    EXPECT_EQ(ok->body, "http://127.0.0.1/upload/a.png");
    EXPECT_EQ(ok->contentType, "text/html");
    EXPECT_TRUE(ok->json.is_null());
    EXPECT_EQ(gone->outcome, HttpOutcome::Failure);
    EXPECT_EQ(gone->status, 410);
}

TEST_F(HttpClientTest, UploadSendsExactlyOneFilePart)
{
    server.answer("/upload.php", { 200, "text/html", "http://127.0.0.1:8889/upload/20151213094640.png" });
    std::string bytes("\x89PNG\r\n\x1a\n\0\x01--\r\n", 14);
    std::optional<HttpResult> result;
    client().upload(server.url("/upload.php"), { "file", "20151213094640.png", "image/png", bytes },
                    [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(testsupport::runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, HttpOutcome::Reply);
    EXPECT_EQ(result->body, "http://127.0.0.1:8889/upload/20151213094640.png");

    auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_THAT(received[0].header("Content-Type"),
                HasSubstr("multipart/form-data; boundary="));
    EXPECT_TRUE(received[0].params.empty());
    ASSERT_EQ(received[0].files.size(), 1u);
    const auto& part = received[0].files.begin()->second;
    EXPECT_EQ(part.name, "file");
    EXPECT_EQ(part.filename, "20151213094640.png");
    EXPECT_EQ(part.content_type, "image/png");
    EXPECT_EQ(part.content, bytes);
}

TEST_F(HttpClientTest, UploadBodyBytesOnTheWire)
{
    RawTcpListener listener("HTTP/1.1 200 OK\r\nContent-Length: 3\r\nConnection: close\r\n\r\nurl");
    std::optional<HttpResult> result;
    client().upload(listener.url("/school/upload.php"), { "pic", "uploadImage.jpg", "image/jpeg", "JPEGDATA" },
                    [&](const HttpResult& r) { result = r; });
    ASSERT_TRUE(testsupport::runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, HttpOutcome::Reply);
    EXPECT_EQ(result->body, "url");

    auto requests = listener.requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& wire = requests[0];
    auto typeAt = wire.find("Content-Type: multipart/form-data; boundary=");
    ASSERT_NE(typeAt, std::string::npos);
    auto boundaryStart = typeAt + std::string("Content-Type: multipart/form-data; boundary=").size();
    auto boundary = wire.substr(boundaryStart, wire.find("\r\n", boundaryStart) - boundaryStart);
    auto body = wire.substr(wire.find("\r\n\r\n") + 4);
    EXPECT_EQ(body, "--" + boundary + "\r\n"
                    "Content-Disposition: form-data; name=\"pic\"; filename=\"uploadImage.jpg\"\r\n"
                    "Content-Type: image/jpeg\r\n"
                    "\r\n"
                    "JPEGDATA\r\n"
                    "--" + boundary + "--\r\n");
    EXPECT_EQ(wire.rfind("POST /school/upload.php HTTP/1.1\r\n", 0), 0u);
}

TEST_F(HttpClientTest, CancelledTaskNeverCompletes)
{
    server.answer("/slow", { 200, "application/json", "[]", 2.0 });
    bool completed = false;
    auto task = client().postForm(server.url("/slow"), {}, [&](const HttpResult&) { completed = true; });
    EXPECT_FALSE(task->isFinished());
    task->cancel();
    EXPECT_TRUE(task->isFinished());
    EXPECT_TRUE(testsupport::settle());
    EXPECT_FALSE(completed);
    EXPECT_EQ(loop().outstandingIo(), 0);
}

TEST_F(HttpClientTest, CancelRacingTheReplyStillSuppressesTheCompletion)
{
    server.answer("/fast", { 200, "application/json", "[]" });
    bool completed = false;
    // A result already posted to the loop when the cancel comes must not run.
    HttpRequest refused;
    refused.method = "PUT";
    refused.url = server.url("/fast");
    auto posted = client().send(refused, [&](const HttpResult&) { completed = true; });
    posted->cancel();
    // Nor must one whose request is out and whose reply is on its way.
    auto inFlight = client().postForm(server.url("/fast"), {}, [&](const HttpResult&) { completed = true; });
    inFlight->cancel();
    EXPECT_TRUE(testsupport::settle());
    EXPECT_FALSE(completed);
}

TEST_F(HttpClientTest, DroppedTaskStillCompletes)
{
    server.answer("/a", { 200, "application/json", "{\"error\":0}" });
    std::optional<HttpResult> result;
    struct Screen { std::optional<HttpResult>* target; };
    auto screen = std::make_shared<Screen>(Screen { &result });
    client().postForm(server.url("/a"), {}, [screen](const HttpResult& r) { *screen->target = r; });
    screen.reset();
    ASSERT_TRUE(testsupport::runUntil([&] { return result.has_value(); }));
    EXPECT_EQ(result->outcome, HttpOutcome::Reply);
}

TEST_F(HttpClientTest, ThrowingCompletionIsCaughtAndLogged)
{
    foundation::LogCapture log;
    server.answer("/a", { 200, "application/json", "[]" });
    bool ran = false;
    client().postForm(server.url("/a"), {}, [&](const HttpResult&) {
        ran = true;
        throw std::runtime_error("boom");
    });
    ASSERT_TRUE(testsupport::runUntil([&] { return ran; }));
    EXPECT_TRUE(testsupport::settle());
    EXPECT_TRUE(log.contains("completion threw: boom"));

    auto result = post(server.url("/a"));
    EXPECT_EQ(result.outcome, HttpOutcome::Reply);
}

TEST_F(HttpClientTest, RequestTimeoutEndsASlowExchange)
{
    server.answer("/slow", { 200, "application/json", "[]", 5.0 });
    HttpRequest request;
    request.url = server.url("/slow");
    request.timeout = 0.3;
    auto result = exchange(request);
    EXPECT_EQ(result.outcome, HttpOutcome::Failure);
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpClientTest, TimeoutSettingAppliesWhenTheRequestSetsNone)
{
    foundation::Settings::set("HTTP_TIMEOUT", "0.3");
    server.answer("/slow", { 200, "application/json", "[]", 5.0 });
    auto result = post(server.url("/slow"));
    EXPECT_EQ(result.outcome, HttpOutcome::Failure);
}

TEST_F(HttpClientTest, RedirectsFollowOnlyToHttp)
{
    server.answer("/moved", { 302, "text/html", "", 0, "/here" });
    server.answer("/here", { 200, "application/json", "[2]" });
    server.answer("/elsewhere", { 302, "text/html", "", 0, "file:///etc/passwd" });
    std::optional<HttpResult> moved, elsewhere;
    client().get(server.url("/moved"), {}, [&](const HttpResult& r) { moved = r; });
    client().get(server.url("/elsewhere"), {}, [&](const HttpResult& r) { elsewhere = r; });
    ASSERT_TRUE(testsupport::runUntil([&] { return moved && elsewhere; }));
    EXPECT_EQ(moved->outcome, HttpOutcome::Reply);
    EXPECT_EQ(moved->json, nlohmann::json::parse("[2]"));
    EXPECT_EQ(elsewhere->outcome, HttpOutcome::Failure);
}

TEST_F(HttpClientTest, RequestsThatCannotBeSentFailWithoutReachingTheServer)
{
    server.answer("/a", { 200, "application/json", "[]" });
    HttpRequest injected;
    injected.url = server.url("/a");
    injected.headers = { { "X-Token", "abc\r\nX-Evil: 1" } };
    HttpRequest put;
    put.method = "PUT";
    put.url = server.url("/a");
    HttpRequest both;
    both.url = server.url("/a");
    both.form = { { "a", "1" } };
    both.file = MultipartFile { "file", "a.png", "image/png", "x" };
    HttpRequest getWithBody;
    getWithBody.method = "GET";
    getWithBody.url = server.url("/a");
    getWithBody.form = { { "a", "1" } };

    for (auto* request : { &injected, &put, &both, &getWithBody }) {
        auto result = exchange(*request);
        EXPECT_EQ(result.outcome, HttpOutcome::Failure);
        EXPECT_FALSE(result.error.empty());
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(HttpClientTest, CustomHeadersAreSent)
{
    server.answer("/a", { 200, "application/json", "[]" });
    HttpRequest request;
    request.url = server.url("/a");
    request.headers = { { "X-Client", "velmora" } };
    exchange(request);
    auto received = server.requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("X-Client"), std::string("velmora"));
}

TEST_F(HttpClientTest, LogNamesHostPathAndOutcomeButNoValues)
{
    foundation::LogCapture log;
    server.answer("/school/index.php/Mobile/Student/reg", { 200, "application/json", "{\"error\":0}" });
    HttpRequest request;
    request.url = "http://user:hunter2@127.0.0.1:" + std::to_string(server.port()) + "/school/index.php/Mobile/Student/reg";
    request.query = { { "token", "QUERYSECRET" } };
    request.form = { { "code", "FORMSECRET" }, { "sign", "0123abcd" } };
    exchange(request);

    std::string expected = "POST 127.0.0.1:" + std::to_string(server.port()) + "/school/index.php/Mobile/Student/reg: Reply 200";
    EXPECT_TRUE(log.contains(expected));
    for (const auto& line : log.lines()) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("QUERYSECRET")));
        EXPECT_THAT(line, ::testing::Not(HasSubstr("FORMSECRET")));
        EXPECT_THAT(line, ::testing::Not(HasSubstr("0123abcd")));
        EXPECT_THAT(line, ::testing::Not(HasSubstr("hunter2")));
    }
}

TEST_F(HttpClientTest, ManyConcurrentRequestsEachCompleteOnce)
{
    server.answer("/n", { 200, "application/json", "[0]" });
    constexpr int kCount = 20;
    int completions = 0;
    for (int i = 0; i < kCount; ++i)
        client().get(server.url("/n"), { { "i", std::to_string(i) } }, [&](const HttpResult& r) {
            EXPECT_EQ(r.outcome, HttpOutcome::Reply);
            ++completions;
        });
    ASSERT_TRUE(testsupport::runUntil([&] { return completions == kCount; }));
    EXPECT_TRUE(testsupport::settle());
    EXPECT_EQ(completions, kCount);
    EXPECT_EQ(server.requests().size(), static_cast<size_t>(kCount));
}

} // namespace

namespace {

TEST_F(HttpClientTest, DestroyedClientAbandonsItsTransfersCleanly)
{
    server.answer("/slow", { 200, "application/json", "[]", 5.0 });
    bool completed = false;
    std::shared_ptr<HttpTask> task;
    {
        HttpClient own;
        task = own.postForm(server.url("/slow"), {}, [&](const HttpResult&) { completed = true; });
        ASSERT_TRUE(testsupport::runUntil([&] { return !server.requests().empty(); }));
    }
    EXPECT_EQ(loop().outstandingIo(), 0);
    task->cancel();
    EXPECT_TRUE(testsupport::settle());
    EXPECT_FALSE(completed);
}

} // namespace

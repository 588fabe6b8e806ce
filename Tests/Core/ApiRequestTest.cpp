/*
 * Checks how ApiRequest posts an action to the reference server and turns the HTTP result into an
 * ApiReply. Most cases script an answer at one fixed action path, post to it, then read both the
 * reply and the request the server recorded. The fixture's post helper pumps the main loop until
 * the completion has stored its reply, so each check runs after the callback. Other cases cover
 * the reply class, lenient field reading, form encoding and signing, the server's signature check,
 * the thread the completion runs on, the app-store prefix and the row limit on list replies.
 */
#include "CoreTest.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/Foundation/Log.h"

#include "RefServer/ActionRegistry.h"

#include <thread>

using coretest::CoreServerTest;
using refserver::ScriptedAnswer;

namespace {

// Posts name the action, while server scripts and lookups use the path schoolActionPath derives
// from it, so both constants must stay paired.
const std::string kScriptedAction = "Test/scripted";
const std::string kScriptedPath = refserver::schoolActionPath(kScriptedAction);

class ApiRequestTest : public CoreServerTest {
protected:
    // The completion writes into a local optional captured by reference, and runUntil pumps the
    // loop until it holds a value. The result of runUntil is ignored here, so if no reply ever
    // arrives the helper returns an empty optional and callers ASSERT on it.
    std::optional<ApiReply> post(const ApiAction& action)
    {
        std::optional<ApiReply> reply;
        ApiRequest::post(action, [&](const ApiReply& r) { reply = r; });
        testsupport::runUntil([&] { return reply.has_value(); });
        return reply;
    }
};

} // namespace

TEST_F(ApiRequestTest, ReplyClasses)
{
    // Each row pairs a scripted answer with the class expected. text/json and text/javascript
    // count as JSON, text/html does not, and a bare JSON string is neither a list nor an object,
    // so it fails.
    const struct {
        const char* name;
        ScriptedAnswer answer;
        ApiReplyClass expected;
    } cases[] = {
        { "JSON list", ScriptedAnswer::json({ { { "id", "1" } }, { { "id", 2 } } }), ApiReplyClass::List },
        { "object", ScriptedAnswer::json({ { "error", 0 } }), ApiReplyClass::Object },
        { "list as text/json", ScriptedAnswer::text("[]", "text/json"), ApiReplyClass::List },
        { "list as text/javascript", ScriptedAnswer::text("[]", "text/javascript"), ApiReplyClass::List },
        { "empty body", ScriptedAnswer::empty(), ApiReplyClass::Empty },
        { "bare JSON text", ScriptedAnswer::text("\"ok\"", "application/json"), ApiReplyClass::Failure },
        { "status 500", ScriptedAnswer::withStatus(500, "[]"), ApiReplyClass::Failure },
        { "status 404", ScriptedAnswer::withStatus(404), ApiReplyClass::Failure },
        { "wrong content type", ScriptedAnswer::text("[]", "text/html"), ApiReplyClass::Failure },
        { "not JSON", ScriptedAnswer::text("<html>oops</html>", "application/json"), ApiReplyClass::Failure },
        { "truncated JSON", ScriptedAnswer::text("[{\"id\":", "application/json"), ApiReplyClass::Failure },
        { "dropped connection", ScriptedAnswer::noAnswer(), ApiReplyClass::Failure },
    };
    for (const auto& c : cases) {
        // Clearing before each case keeps an earlier answer from serving this one, and always()
        // lets the answer serve any repeat of the request.
        server().clearScripts();
        server().script(kScriptedPath, ScriptedAnswer(c.answer).always());
        const auto reply = post({ .path = kScriptedAction });
        ASSERT_TRUE(reply) << c.name;
        EXPECT_EQ(reply->replyClass, c.expected) << c.name;
        // The server records status 0 for a dropped connection and the scripted status otherwise,
        // so each case also proves the request really reached the server.
        EXPECT_EQ(server().lastRequestTo(kScriptedPath)->status, c.answer.drop ? 0 : c.answer.status) << c.name;
    }
}

TEST_F(ApiRequestTest, ListRecordsAndActionResultsReadForgivingly)
{
    // The second row's null title must read as an empty string through textOf rather than
    // throwing.
    server().script(kScriptedPath, ScriptedAnswer::json({ { { "title", "a" } }, { { "title", nullptr } } }));
    auto reply = post({ .path = kScriptedAction });
    ASSERT_TRUE(reply && reply->isList());
    ASSERT_EQ(reply->list().size(), 2u);
    EXPECT_EQ(foundation::textOf(reply->list()[1], "title"), "");

    // The error code arrives as the text "3" but reads as the integer 3, and the numeric id 77
    // reads as the text "77". list() on an object reply is empty rather than failing.
    server().script(kScriptedPath, ScriptedAnswer::json({ { "error", "3" }, { "errormsg", "手机号已注册" }, { "id", 77 } }));
    reply = post({ .path = kScriptedAction });
    ASSERT_TRUE(reply && reply->isObject());
    EXPECT_EQ(reply->error(), 3);
    EXPECT_EQ(reply->errormsg(), "手机号已注册");
    EXPECT_EQ(reply->id(), "77");
    EXPECT_TRUE(reply->list().empty());
}

TEST_F(ApiRequestTest, FormGoesOutUrlencodedUtf8InOrder)
{
    server().script(kScriptedPath, ScriptedAnswer::json(nlohmann::json::array()));
    // The fields are deliberately not in alphabetical order. signs names only zeta, so only its
    // value goes into the signature.
    const ApiAction action {
        .path = kScriptedAction,
        .fields = { { "zeta", "张三" }, { "alpha", "a b&c=d+e" }, { "mid", "" } },
        .signs = { "zeta" },
    };
    ASSERT_TRUE(post(action));
    const auto received = server().lastRequestTo(kScriptedPath);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->method, "POST");
    EXPECT_EQ(received->header("Content-Type").rfind("application/x-www-form-urlencoded", 0), 0u);
    // The expected fields are the three given fields in their given order, then the timestamp,
    // then a sign computed from the signed values and that same timestamp.
    const refserver::Fields expected {
        { "zeta", "张三" }, { "alpha", "a b&c=d+e" }, { "mid", "" },
        { "timestamp", coretest::kNowMillis }, { "sign", ApiRequest::sign({ "张三" }, coretest::kNowMillis) },
    };
    EXPECT_EQ(received->fields, expected);
    // The name's UTF-8 bytes, percent-encoded, come first on the wire.
    EXPECT_EQ(received->body.rfind("zeta=%E5%BC%A0%E4%B8%89&alpha=", 0), 0u) << received->body;
}

TEST_F(ApiRequestTest, TheServerAcceptsTheSignatureAndRefusesAWrongOne)
{
    // This action is answered by the reference server's own handler, not by a script, and the
    // handler checks the signature over school_id.
    const ApiAction notices { .path = "Menu/getHomeInferiorPicture", .fields = { { "school_id", "1" } }, .signs = { "school_id" } };
    const auto reply = post(notices);
    ASSERT_TRUE(reply);
    ASSERT_TRUE(reply->isList()) << reply->result.status << " " << reply->result.body;
    EXPECT_EQ(reply->list().size(), 3u);
    EXPECT_EQ(foundation::textOf(reply->list()[0], "title"), "关于2015年暑假放假安排的通知");

    auto request = ApiRequest::build(notices, coretest::kNowMillis);
    // Rebuilding the request and replacing its last form entry relies on sign being the final
    // field, as the form-order case shows. The replacement signs the value "2" while the form
    // still sends "1".
    request.form.back().second = ApiRequest::sign({ "2" }, coretest::kNowMillis);
    std::optional<net::HttpResult> refused;
    // Sending through HttpClient directly bypasses ApiRequest::post, and ApiReply::from then
    // classifies the raw 403 result as Failure.
    net::HttpClient::shared().send(request, [&](const net::HttpResult& r) { refused = r; });
    ASSERT_TRUE(testsupport::runUntil([&] { return refused.has_value(); }));
    EXPECT_EQ(ApiReply::from(*refused).replyClass, ApiReplyClass::Failure);
    EXPECT_EQ(refused->status, 403);
}

TEST_F(ApiRequestTest, CompletionRunsOnTheMainLoopAndMayThrow)
{
    foundation::LogCapture log;
    server().script(kScriptedPath, ScriptedAnswer::json(nlohmann::json::array()));
    std::thread::id ranOn;
    // The completion throws on purpose. The case expects the exception to be caught and logged
    // rather than to escape the loop, and expects the signing key never to appear in the log.
    ApiRequest::post({ .path = kScriptedAction }, [&](const ApiReply&) {
        ranOn = std::this_thread::get_id();
        throw std::runtime_error("screen bug");
    });
    ASSERT_TRUE(testsupport::runUntil([&] { return ranOn != std::thread::id(); }));
    // runUntil pumps the loop on the test's own thread, so a matching thread id means the
    // completion ran on the main loop, not on a network thread.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(log.contains("screen bug"));
    EXPECT_FALSE(log.contains(coretest::kSigningKey));
}

TEST_F(ApiRequestTest, AppStoreActionsUseTheirPrefix)
{
    const auto path = refserver::appstoreActionPath("AppAd/scripted");
    server().script(path, ScriptedAnswer::json(nlohmann::json::array()));
    // With ApiApplication::AppStore the request must reach the path that appstoreActionPath
    // builds, not the school path.
    const auto reply = post({ .path = "AppAd/scripted", .application = ApiApplication::AppStore });
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->isList());
    EXPECT_TRUE(server().lastRequestTo(path));
}

TEST_F(ApiRequestTest, AListReplyIsCutAtItsRowLimitAndTheCutIsLogged)
{
    struct Case {
        const char* name;
        net::ReplyKind kind;
        std::size_t rows;
    };
    // The cases cover an over-limit list decoded by the client, the same list read raw, and a list
    // exactly at the limit. For kMaxRows + 5 rows, the reply keeps kMaxRows rows, the last id is
    // kMaxRows - 1 and droppedRows is 5.
    for (const Case& c : { Case { "decoded by the client", net::ReplyKind::Json, ApiReply::kMaxRows + 5 },
                           Case { "read raw", net::ReplyKind::Raw, ApiReply::kMaxRows + 5 },
                           Case { "at the limit", net::ReplyKind::Json, ApiReply::kMaxRows } }) {
        foundation::Json rows = foundation::Json::array();
        for (std::size_t i = 0; i < c.rows; ++i)
            rows.push_back({ { "id", std::to_string(i) } });
        server().clearScripts();
        server().script(kScriptedPath, ScriptedAnswer::json(rows));
        foundation::LogCapture log;
        const auto reply = post({ .path = kScriptedAction, .replyKind = c.kind });
        ASSERT_TRUE(reply) << c.name;
        ASSERT_TRUE(reply->isList()) << c.name;
        EXPECT_EQ(reply->list().size(), std::min(c.rows, ApiReply::kMaxRows)) << c.name;
        // A last id of limit - 1 shows that the head of the list is kept and the tail is dropped.
        EXPECT_EQ(foundation::textOf(reply->list().back(), "id"), std::to_string(std::min(c.rows, ApiReply::kMaxRows) - 1)) << c.name;
        EXPECT_EQ(reply->droppedRows, c.rows - std::min(c.rows, ApiReply::kMaxRows)) << c.name;
        // The expected message spells the limit as 10000, so it matches only while kMaxRows has
        // that value. At exactly the limit nothing is cut and nothing is logged.
        EXPECT_EQ(log.contains("a list of " + std::to_string(c.rows) + " rows, shown as its first 10000"), c.rows > ApiReply::kMaxRows)
            << c.name;
    }
}

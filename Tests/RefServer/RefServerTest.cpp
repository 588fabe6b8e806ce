/*
 * Drives the reference server end to end over HTTP: the sign check, scripted answers, request
 * recording, malformed input, the statistics gatherer, demo seeding and port binding. The fixture
 * sets the key the server checks signs with and reaches the API listener through clients bounded
 * by the hang guard. Two actions registered at namespace scope exist only for these tests.
 * Scripted answers are queued per path, yet a sign check still refuses before any of them is used.
 */
#include "Tests/Support/ServerTest.h"
#include "Tests/Support/HangGuard.h"

#include "RefServer/ActionRegistry.h"
#include "RefServer/DemoData.h"
#include "RefServer/RefServer.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Security/Digest.h"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <thread>

using refserver::ScriptedAnswer;

namespace {

// Returns school 1's items. Its sign covers school_id alone, so sign("1", ts) matches a form with
// school_id=1.
const std::string kNoticesPath = refserver::schoolActionPath("Menu/getHomeInferiorPicture");
const std::string kUnsignedPath = refserver::schoolActionPath("Test/unsigned");
const std::string kEchoPath = refserver::schoolActionPath("Test/echo");

// Actions of these tests only: one that signs two fields in an order of its
// own, and one that sends no sign at all.
const refserver::ActionRegistration echo({ kEchoPath, { "b", "a" }, [](const refserver::ActionContext& context) {
                                              // Echoes field a under id, so a caller can see which
                                              // value got through.
                                              return refserver::ActionReply::result(
                                                  0, { { "id", context.request.field("a") } });
                                          } });
// No fields to sign and a final false: the form needs no timestamp or sign at all, and the action
// answers error 0.
const refserver::ActionRegistration unsignedAction({ kUnsignedPath, {}, [](const refserver::ActionContext&) {
                                                        return refserver::ActionReply::result(0);
                                                    },
                                                    false });

class RefServerTest : public testsupport::ServerTest {
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        foundation::Settings::set("SIGNING_KEY", "0123456789abcdef");
    }

    httplib::Client api() const
    {
        // A new client on each call, with the hang guard as read timeout, so a stuck answer fails
        // the test instead of blocking it.
        httplib::Client client("127.0.0.1", m_port());
        client.set_read_timeout(testsupport::kHangGuard);
        return client;
    }
    // server() is not const while api() is, hence the cast.
    int m_port() const { return const_cast<RefServerTest*>(this)->server().apiPort(); }

    static std::string sign(const std::string& signedText, const std::string& timestamp)
    {
        // md5 over the signed field values, the timestamp and the key set in SetUp, in that order.
        return security::md5Hex(signedText + timestamp + "0123456789abcdef");
    }

    httplib::Result postForm(const std::string& path, const std::string& body)
    {
        // Sends the body exactly as written, so tests control field order and raw escapes.
        return api().Post(("/" + path).c_str(), body, "application/x-www-form-urlencoded");
    }
};

} // namespace

TEST_F(RefServerTest, SignedRequestIsAnswered)
{
    // school_id is the only signed field, so the signed text is just "1".
    const auto result = postForm(kNoticesPath, "school_id=1&timestamp=1436254200000&sign=" + sign("1", "1436254200000"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const auto list = nlohmann::json::parse(result->body);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["create_time"], "2015-07-06 10:20:00");
    // The url is built on apiRoot, so it follows whichever port this server was given.
    EXPECT_EQ(list[0]["url"], server().apiRoot() + "apps/demo/notice1.html");
}

TEST_F(RefServerTest, SignIsCheckedOverTheActionsFieldsInItsOrder)
{
    const std::string ts = "1436254200000";
    // echo signs b then a. With a=1 and b=2 the signed text is "21", although the form sends a
    // first. A timestamp off by one, a missing timestamp, a missing sign, or a sign without its
    // first hex digit each gets 403.
    const struct {
        std::string body;
        int status;
    } cases[] = {
        { "a=1&b=2&timestamp=" + ts + "&sign=" + sign("21", ts), 200 },  // b, then a
        { "a=1&b=2&timestamp=" + ts + "&sign=" + sign("12", ts), 403 },  // sending order is not signing order
        { "a=1&b=2&timestamp=" + ts + "&sign=" + sign("21", "1436254200001"), 403 },
        { "a=1&b=2&sign=" + sign("21", ""), 403 },                       // no timestamp
        { "a=1&b=2&timestamp=" + ts, 403 },                              // no sign
        { "a=1&b=2&timestamp=" + ts + "&sign=" + sign("21", ts).substr(1), 403 },
    };
    for (const auto& c : cases) {
        const auto result = postForm(kEchoPath, c.body);
        ASSERT_TRUE(result) << c.body;
        EXPECT_EQ(result->status, c.status) << c.body;
        if (c.status == 403) {
            // Every refusal has the same body, whichever part of the sign failed.
            EXPECT_EQ(nlohmann::json::parse(result->body), (nlohmann::json { { "error", -1 }, { "errormsg", "sign error" } }));
        }
    }
    // A wrong sign is refused even when the test scripted an answer.
    server().script(kEchoPath, ScriptedAnswer::json({ { "error", 0 } }));
    EXPECT_EQ(postForm(kEchoPath, "a=1&b=2&timestamp=1&sign=x")->status, 403);
}

TEST_F(RefServerTest, ActionsWithoutSignAndUnknownActions)
{
    // Neither timestamp nor sign is sent, yet the answer is 200, because the action was registered
    // as unsigned.
    EXPECT_EQ(postForm(kUnsignedPath, "student_id=1")->status, 200);
    // An unknown action answers 404 even with sign fields present, and it is still recorded with
    // that status.
    const auto unknown = postForm(refserver::schoolActionPath("Nobody/knows"), "timestamp=1&sign=x");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
    const auto recorded = server().lastRequestTo(refserver::schoolActionPath("Nobody/knows"));
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->status, 404);
}

TEST_F(RefServerTest, RecordsMethodPathFieldsQueryAndHeaders)
{
    httplib::Client partner("127.0.0.1", server().partnerPort());
    // Sent to the partner listener, not the API one. The request is recorded with the listener's
    // name, the method, the decoded query in sending order, and the headers.
    const auto result = partner.Get("/index.php?a=addshare&mobile=138&studentid=7&timestamp=1&sign=s",
                                    { { "X-Probe", "yes" } });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 403); // the share counter refuses the made-up sign
    const auto recorded = server().lastRequestTo("index.php");
    ASSERT_TRUE(recorded);
    EXPECT_EQ(recorded->listener, "partner");
    EXPECT_EQ(recorded->method, "GET");
    EXPECT_EQ(recorded->query, (refserver::Fields { { "a", "addshare" }, { "mobile", "138" }, { "studentid", "7" },
                                                     { "timestamp", "1" }, { "sign", "s" } }));
    // Looked up in lowercase although it was sent as X-Probe.
    EXPECT_EQ(recorded->header("x-probe"), "yes");
}

TEST_F(RefServerTest, ScriptedAnswersOneShotAndSticky)
{
    const std::string path = refserver::schoolActionPath("Test/scripted");
    // Answers are taken in the order scripted. The one marked always stays, so the third request
    // and every later one get 503 with an empty body.
    server().script(path, ScriptedAnswer::json({ 1 }));
    server().script(path, ScriptedAnswer::text("second", "text/plain"));
    server().script(path, ScriptedAnswer::withStatus(503).always());
    const struct {
        int status;
        const char* body;
        const char* contentType;
    } expected[] = { { 200, "[1]", "application/json" }, { 200, "second", "text/plain" }, { 503, "", "" }, { 503, "", "" } };
    for (const auto& e : expected) {
        const auto result = postForm(path, "x=1");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, e.status);
        EXPECT_EQ(result->body, e.body);
        // An empty content type in the table means the header is not checked.
        if (*e.contentType) {
            EXPECT_EQ(result->get_header_value("Content-Type"), e.contentType);
        }
    }
    server().clearScripts();
    // With the scripts cleared, the path belongs to no action and answers 404.
    EXPECT_EQ(postForm(path, "x=1")->status, 404);
}

TEST_F(RefServerTest, ScriptedDelayAndNoAnswer)
{
    const std::string path = refserver::schoolActionPath("Test/slow");
    // The delay is in seconds, so the answer comes no sooner than 200 ms after the request.
    server().script(path, ScriptedAnswer::json({ { "error", 0 } }).after(0.2));
    const auto start = std::chrono::steady_clock::now();
    const auto result = postForm(path, "x=1");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));

    // The connection is dropped without an answer, so the client's Result is false.
    server().script(path, ScriptedAnswer::noAnswer());
    const auto dropped = postForm(path, "x=1");
    EXPECT_FALSE(dropped);
    // The listener goes on serving.
    server().clearScripts();
    EXPECT_EQ(postForm(path, "x=1")->status, 404);
}

TEST_F(RefServerTest, AHeldAnswerWaitsForItsReleaseWhicheverRequestTakesIt)
{
    const std::string path = refserver::schoolActionPath("Test/held");
    // The handle identifies this answer. The first request takes it, but the answer is not written
    // until releaseAnswers(hold).
    const auto hold = server().scriptHeld(path, ScriptedAnswer::json({ { "answer", 1 } }));
    server().script(path, ScriptedAnswer::json({ { "answer", 2 } }));
    std::optional<httplib::Result> first;
    // Run on its own thread because the request blocks until the release.
    std::thread client([&] { first.emplace(postForm(path, "x=1")); });
    // No assertion returns before the client is joined.
    EXPECT_TRUE(testsupport::waitUntil([&] { return server().answersWaiting(hold) == 1; }));

    // The next request takes the next answer at once, while the first waits.
    const auto second = postForm(path, "x=2");
    EXPECT_TRUE(second && nlohmann::json::parse(second->body)["answer"] == 2);
    EXPECT_EQ(server().answersWaiting(hold), 1u);
    // Without a handle the count covers held answers under every hold, so it equals the one
    // request still waiting.
    EXPECT_EQ(server().answersWaiting(), 1u);
    // A request's status is recorded as its answer is written: the held one has none yet.
    const auto recorded = server().requestsTo(path);
    EXPECT_EQ(recorded.size(), 2u);
    if (recorded.size() == 2) {
        EXPECT_EQ(recorded[0].field("x"), "1");
        // 0 stands for "no answer written yet".
        EXPECT_EQ(recorded[0].status, 0);
        EXPECT_EQ(recorded[1].status, 200);
    }

    server().releaseAnswers(hold);
    client.join();
    ASSERT_TRUE(first && *first);
    EXPECT_EQ(nlohmann::json::parse((*first)->body)["answer"], 1);
    EXPECT_EQ(server().answersWaiting(hold), 0u);
    EXPECT_EQ(server().answersWaiting(), 0u);
    // Once released, the first request's record gets the status its answer was written with.
    EXPECT_EQ(server().requestsTo(path).at(0).status, 200);
}

TEST_F(RefServerTest, StopEndsAPendingDelay)
{
    const std::string path = refserver::schoolActionPath("Test/slow");
    // The longest delay the server keeps: an answer well within it is the stop's doing.
    server().script(path, ScriptedAnswer::empty().after(ScriptedAnswer::kMaxDelay));
    // path is captured by value because the thread may still run after this scope's locals would
    // matter.
    std::thread client([this, path] { postForm(path, "x=1"); });
    // Stop comes only after the request has reached the server, so the stop must end a delay
    // already in progress.
    const bool arrived = waitForRequest(path).has_value();
    const auto start = std::chrono::steady_clock::now();
    server().stop();
    client.join();
    ASSERT_TRUE(arrived);
    // A third of the longest delay leaves room for scheduling and still lies far below a delay run
    // to its end.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::duration<double>(ScriptedAnswer::kMaxDelay / 3));
}

TEST_F(RefServerTest, MalformedBodiesNeverCrashIt)
{
    const struct {
        const char* name;
        std::string contentType;
        std::string body;
    } cases[] = {
        { "bad escapes", "application/x-www-form-urlencoded", "a=%&b=%zz&%%%=1&&&=" },
        { "binary form", "application/x-www-form-urlencoded", std::string("\0\xff\xfe=\x01&\x80", 7) },
        { "multipart without boundary", "multipart/form-data", "--x\r\n" },
        { "truncated multipart", "multipart/form-data; boundary=zz", "--zz\r\nContent-Disposition: form-da" },
        { "multipart without end", "multipart/form-data; boundary=zz",
          "--zz\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.png\"\r\n\r\nabc" },
        { "multipart junk headers", "multipart/form-data; boundary=zz", "--zz\r\n\r\n\r\n--zz--\r\n" },
        { "JSON instead of a form", "application/json", "{\"a\":" },
    };
    for (const auto& c : cases) {
        // Each bad body goes both to a signed form action and to the upload path, and every answer
        // must be 400 or above.
        for (const auto* path : { kNoticesPath.c_str(), refserver::kUploadPath }) {
            const auto result = api().Post((std::string("/") + path).c_str(), c.body, c.contentType.c_str());
            ASSERT_TRUE(result) << c.name;
            EXPECT_GE(result->status, 400) << c.name;
        }
    }
    // Over-long paths and a statistics upload that is no JSON.
    EXPECT_GE(api().Get(("/" + std::string(20000, 'a')).c_str())->status, 400);
    httplib::Client stats("127.0.0.1", server().statsPort());
    // params holds a JSON text cut short, so the gatherer answers 400.
    EXPECT_EQ(stats.Post("/Gather", "params=%7B%22datas%22", "application/x-www-form-urlencoded")->status, 400);

    // Still serving, and the refused requests are on record.
    EXPECT_EQ(postForm(kNoticesPath, "school_id=1&timestamp=1&sign=" + sign("1", "1"))->status, 200);
    // The upload path recorded at least one request per case, refused ones included.
    EXPECT_GE(server().requestsTo(refserver::kUploadPath).size(), std::size(cases));
}

TEST_F(RefServerTest, GatherStoresTheParamsJson)
{
    const nlohmann::json params = { { "datas", { { { "START_TIME", "2015-07-07:15-30-00" }, { "NAME", "HomeViewController" } } } },
                                    { "table", "g_page" },
                                    { "replace", "0" } };
    httplib::Client stats("127.0.0.1", server().statsPort());
    const auto result = stats.Post("/Gather", httplib::Params { { "params", params.dump() } });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    // A prefix test, so a charset after text/plain still passes.
    EXPECT_EQ(result->get_header_value("Content-Type").rfind("text/plain", 0), 0u);
    // Each upload is kept both in memory and as a row of the gathered table, which names the table
    // the upload was for.
    ASSERT_EQ(server().gathered().size(), 1u);
    EXPECT_EQ(server().gathered()[0], params);
    const auto rows = server().data().query("SELECT table_name, params FROM gathered");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(store::textOf(rows[0], "table_name"), "g_page");
    EXPECT_EQ(nlohmann::json::parse(store::textOf(rows[0], "params")), params);
}

TEST_F(RefServerTest, DemoDataIsSeededOnce)
{
    const auto schools = server().data().query("SELECT name FROM school ORDER BY id");
    ASSERT_EQ(schools.size(), 2u);
    EXPECT_EQ(store::textOf(schools[1], "name"), "Velmora Demo University");
    EXPECT_FALSE(server().data().query("SELECT * FROM banner WHERE school_id = ?", { 1 }).empty());
    // The seeded row counts that the test checks.
    EXPECT_EQ(server().data().query("SELECT * FROM home_column").size(), 13u);

    // A second server on the same data directory finds the file and keeps its rows.
    server().data().run("DELETE FROM notice WHERE id = ?", { 1 });
    // Opening the same data directory again must keep the deletion above, not seed the rows anew.
    refserver::RefServer again({ serverDataDir() });
    ASSERT_TRUE(again.start()) << again.error();
    EXPECT_EQ(again.data().query("SELECT * FROM notice").size(), 3u);
}

TEST_F(RefServerTest, ListensOnLoopbackOnlyAndReportsBusyPorts)
{
    httplib::Client other("127.0.0.2", server().apiPort());
    other.set_connection_timeout(testsupport::kHangGuard);
    EXPECT_FALSE(other.Get("/"));

    refserver::RefServerOptions options;
    options.apiPort = server().apiPort();
    refserver::RefServer clash(options);
    // The API port is already taken, so start fails and the error names the API server.
    EXPECT_FALSE(clash.start());
    EXPECT_NE(clash.error().find("API server"), std::string::npos);
}

TEST_F(RefServerTest, EachServerGetsItsOwnPorts)
{
    EXPECT_NE(server().apiPort(), 0);
    EXPECT_NE(server().apiPort(), server().statsPort());
    EXPECT_NE(server().statsPort(), server().partnerPort());
    // Settings carry this server's URLs, so code reading them reaches this server and not a fixed
    // address.
    EXPECT_EQ(foundation::Settings::get("API_BASE_URL"), server().apiBaseUrl());
    EXPECT_EQ(foundation::Settings::get("STATS_URL"), server().statsUrl());
    EXPECT_EQ(foundation::Settings::get("PARTNER_HOST"), server().partnerBaseUrl());
}

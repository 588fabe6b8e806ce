// The request forms a screen uses: what it signs by name, the screen-bound
// post (with values bound ahead of the reply too) and postWeak, and which handler a reply body reaches.

#include "CoreTest.h"

#include "Class/Core/Requests/ApiRequest.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Controllers/ViewController.h"

#include "RefServer/ActionRegistry.h"
#include "Tests/Support/AlertTexts.h"

#include <functional>
#include <optional>
#include <stdexcept>

using coretest::CoreServerTest;
using refserver::ScriptedAnswer;

namespace {

// A screen that records the replies it was handed.
class ReplyRecorder : public ui::ViewController {
public:
    // Keeps only the reply's class. Handlers like this are member pointers handed to
    // ApiRequest::post or postWeak.
    void didReply(const ApiReply& reply) { replies->push_back(reply.replyClass); }
    // The bound tab and asker arrive before the reply, in the order they were passed to post.
    void didReplyTo(int tab, const std::string& asker, const ApiReply& reply)
    {
        replies->push_back(reply.replyClass);
        bound->push_back(std::to_string(tab) + " " + asker);
    }
    // The values bound ahead of each reply, as "tab asker".
    std::shared_ptr<std::vector<std::string>> bound = std::make_shared<std::vector<std::string>>();
    // Outlives the screen, so a test can read it after the screen went.
    std::shared_ptr<std::vector<ApiReplyClass>> replies = std::make_shared<std::vector<ApiReplyClass>>();
};

// Alerts are cleared on both sides of each test, so a leftover alert cannot decide an
// AlertView::visible check.
class ApiRequestFormsTest : public CoreServerTest {
protected:
    void SetUp() override
    {
        CoreServerTest::SetUp();
        ui::AlertView::removeAll();
    }
    void TearDown() override
    {
        ui::AlertView::removeAll();
        CoreServerTest::TearDown();
    }

    // Sends the action with a plain callback and runs the loop until the callback fires. It
    // returns nullopt if runUntil gives up first.
    std::optional<ApiReply> post(const ApiAction& action)
    {
        std::optional<ApiReply> reply;
        ApiRequest::post(action, [&](const ApiReply& r) { reply = r; });
        testsupport::runUntil([&] { return reply.has_value(); });
        return reply;
    }

    bool finish(const std::shared_ptr<net::HttpTask>& task)
    {
        return testsupport::runUntil([&] { return task->isFinished(); });
    }
};

} // namespace

// Fields named in signs are signed in the listed order, and all of them must be present.
// ApiSign::value signs a fixed value in place of a field. A refused sign comes back as 403 and so
// does not read as a list.
TEST_F(ApiRequestFormsTest, TheServerAcceptsWhatIsSignedByNameInOrderAndAFixedValue)
{
    const net::Fields registration { { "mobile", "13900001111" }, { "name", "张三" }, { "sex", "0" },
                                     { "school_id", "1" },         { "place", "101" } };
    const struct {
        const char* name;
        ApiAction action;
        bool accepted;
    } cases[] = {
        { "two fields by name, in the action's order",
          { .path = "Student/regStudent2", .fields = registration, .signs = { "mobile", "school_id" } }, true },
        { "the same fields in the other order",
          { .path = "Student/regStudent2", .fields = registration, .signs = { "school_id", "mobile" } }, false },
        { "one of the two fields left out",
          { .path = "Student/regStudent2", .fields = registration, .signs = { "mobile" } }, false },
        { "a fixed value that stands for the sent one",
          { .path = "School/getUpdateInfo", .fields = { { "platType", "1" } }, .signs = { ApiSign::value("1") } },
          true },
        { "a fixed value the server does not sign",
          { .path = "School/getUpdateInfo", .fields = { { "platType", "1" } }, .signs = { ApiSign::value("2") } },
          false },
        { "nothing signed", { .path = "School/getHotSchools" }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sign is checked before a scripted answer replaces the action's own.
        const auto path = refserver::schoolActionPath(c.action.path);
        server().script(path, ScriptedAnswer::json(nlohmann::json::array()));
        const auto reply = post(c.action);
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->result.status, c.accepted ? 200 : 403);
        EXPECT_EQ(reply->isList(), c.accepted);
        // Clears this case's script before the next case sets its own.
        server().clearScripts();
    }
}

// signCopies repeats the computed sign under each named field, after timestamp and before sign.
// The sign covers the signed values in order, together with the timestamp.
TEST_F(ApiRequestFormsTest, TheSignCopiesGoBetweenTheTimestampAndTheSign)
{
    const ApiAction action {
        .path = "Student/regStudent2",
        .fields = { { "mobile", "13900001111" }, { "school_id", "1" } },
        .signs = { "mobile", "school_id" },
        .signCopies = { "token" },
    };
    const auto fields = ApiRequest::signedFields(action, coretest::kNowMillis);
    const auto sign = ApiRequest::sign({ "13900001111", "1" }, coretest::kNowMillis);
    const net::Fields expected {
        { "mobile", "13900001111" }, { "school_id", "1" }, { "timestamp", coretest::kNowMillis },
        { "token", sign },           { "sign", sign },
    };
    EXPECT_EQ(fields, expected);
}

TEST_F(ApiRequestFormsTest, SigningAFieldThatIsNotSentIsAProgrammingError)
{
    const ApiAction action { .path = "Ad/getIndexAds", .fields = { { "school_id", "1" } }, .signs = { "schoolId" } };
    // signs names schoolId while the field sent is school_id, so signedFields throws logic_error.
    EXPECT_THROW(ApiRequest::signedFields(action, coretest::kNowMillis), std::logic_error);
}

// Both post forms keep the screen alive after its last outside owner resets it, run the handler,
// and then release the screen.
TEST_F(ApiRequestFormsTest, ABoundRequestHoldsItsScreenUntilTheReplyRan)
{
    server().script(refserver::schoolActionPath("Test/bound"), ScriptedAnswer::json(nlohmann::json::array()).always());
    const struct {
        const char* form;
        std::function<std::shared_ptr<net::HttpTask>(ReplyRecorder&)> post;
        std::vector<std::string> bound;
    } cases[] = {
        { "reply only",
          [](ReplyRecorder& screen) { return ApiRequest::post({ .path = "Test/bound" }, screen, &ReplyRecorder::didReply); },
          {} },
        { "values bound ahead of the reply",
          [](ReplyRecorder& screen) {
              return ApiRequest::post({ .path = "Test/bound" }, screen, &ReplyRecorder::didReplyTo, 2, std::string("hub"));
          },
          { "2 hub" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        auto screen = std::make_shared<ReplyRecorder>();
        std::weak_ptr<ReplyRecorder> watch = screen;
        // The shared vectors are copied out so they can be read once the screen is gone.
        const auto replies = screen->replies;
        const auto bound = screen->bound;
        const auto task = c.post(*screen);
        // Dropping the test's pointer leaves the request as the screen's only owner.
        screen.reset();
        ASSERT_FALSE(watch.expired());
        ASSERT_TRUE(finish(task));
        // The closed screen handled its reply, and is let go of right after.
        EXPECT_EQ(*replies, std::vector<ApiReplyClass> { ApiReplyClass::List });
        EXPECT_EQ(*bound, c.bound);
        EXPECT_TRUE(watch.expired());
    }
}

// postWeak keeps no owner of its screen. A screen still held gets the Empty reply. One released
// before the reply never sees it, though the server still answered 200.
TEST_F(ApiRequestFormsTest, AWeakReplyForAScreenThatHasGoneChangesNothing)
{
    const auto path = refserver::schoolActionPath("Test/weak");
    server().script(path, ScriptedAnswer::empty().always());

    // The screen still there gets its reply.
    auto kept = std::make_shared<ReplyRecorder>();
    ASSERT_TRUE(finish(ApiRequest::postWeak({ .path = "Test/weak" }, *kept, &ReplyRecorder::didReply)));
    EXPECT_EQ(*kept->replies, std::vector<ApiReplyClass> { ApiReplyClass::Empty });

    // A screen gone before its reply: its handler never runs.
    auto gone = std::make_shared<ReplyRecorder>();
    std::weak_ptr<ReplyRecorder> watch = gone;
    const auto replies = gone->replies;
    const auto task = ApiRequest::postWeak({ .path = "Test/weak" }, *gone, &ReplyRecorder::didReply);
    gone.reset();
    // The screen expires right after the reset, because postWeak held no strong reference.
    EXPECT_TRUE(watch.expired());
    ASSERT_TRUE(finish(task));
    EXPECT_TRUE(replies->empty());
    EXPECT_EQ(server().lastRequestTo(path)->status, 200);
}

TEST_F(ApiRequestFormsTest, ABodyReachesTheHandlerItsKindCallsFor)
{
    enum class Handler { Failure, Empty, Success };
    const struct {
        const char* body;
        Handler json;  // an action whose reply is decoded as JSON
        Handler raw;   // an action that reads the raw body as JSON (registration)
    } cases[] = {
        { "null", Handler::Failure, Handler::Failure },
        { "\"ok\"", Handler::Failure, Handler::Failure },
        { "3", Handler::Failure, Handler::Failure },
        { "true", Handler::Failure, Handler::Failure },
        { "[]", Handler::Success, Handler::Success },
        { "{}", Handler::Success, Handler::Success },
        { "", Handler::Empty, Handler::Empty },
        { "not json", Handler::Failure, Handler::Failure },
    };
    const auto path = refserver::schoolActionPath("Test/bodies");
    for (const auto& c : cases) {
        for (const auto kind : { net::ReplyKind::Json, net::ReplyKind::Raw }) {
            SCOPED_TRACE(std::string(c.body) + (kind == net::ReplyKind::Raw ? " (raw)" : " (json)"));
            server().script(path, ScriptedAnswer::text(c.body, "application/json"));
            const auto reply = post({ .path = "Test/bodies", .replyKind = kind });
            ASSERT_TRUE(reply);
            const auto expected = kind == net::ReplyKind::Raw ? c.raw : c.json;
            EXPECT_EQ(reply->isFailure(), expected == Handler::Failure);
            EXPECT_EQ(reply->isEmpty(), expected == Handler::Empty);
            // The standard check lets only a list or an object through.
            EXPECT_EQ(reply->check({ .onEmpty = std::nullopt }), expected == Handler::Success);
        }
    }
}

// check shows the alert chosen for each outcome. By default an empty reply raises the timeout
// message and a failure shows nothing. onFailure adds the network alert. onEmpty set to nullopt
// suppresses the empty alert, or it can supply the screen's own wording. A list reply shows
// nothing.
TEST_F(ApiRequestFormsTest, TheStandardCheckShowsTheAlertsTheCallerChose)
{
    const auto path = refserver::schoolActionPath("Test/check");
    const struct {
        const char* name;
        ScriptedAnswer answer;
        ApiReply::Alerts alerts;
        const char* shown; // message of the alert shown, "" for none
    } cases[] = {
        { "empty, default", ScriptedAnswer::empty(), {}, testsupport::kServerTimeoutMessage },
        { "failure, default", ScriptedAnswer::withStatus(500), {}, "" },
        { "failure with the network alert", ScriptedAnswer::withStatus(500),
          { .onFailure = StandardAlerts::networkFailure() }, StandardAlerts::kNetworkFailureMessage },
        { "empty without alert", ScriptedAnswer::empty(), { .onEmpty = std::nullopt }, "" },
        { "empty with the screen's own wording", ScriptedAnswer::empty(),
          { .onEmpty = AlertText { "提示", "服务器连接超时" } }, "服务器连接超时" },
        { "a list shows nothing", ScriptedAnswer::json(nlohmann::json::array()),
          { .onFailure = StandardAlerts::networkFailure() }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().script(path, ScriptedAnswer(c.answer));
        const auto reply = post({ .path = "Test/check" });
        ASSERT_TRUE(reply);
        reply->check(c.alerts);
        const auto alert = ui::AlertView::visible();
        EXPECT_EQ(alert ? alert->message() : std::string(), c.shown);
        // Clears the alert so the next case reads only its own.
        ui::AlertView::removeAll();
    }
}

// records<T> calls T::fromReplyElement once per array element. An object reply gives no records.
TEST_F(ApiRequestFormsTest, RecordsAreBuiltPerElementAndAnObjectGivesNone)
{
    struct Title {
        std::string text;
        static Title fromReplyElement(const foundation::Json& element) { return { foundation::textOf(element, "title") }; }
    };
    const auto path = refserver::schoolActionPath("Test/records");
    // Three elements: a titled object, a null title and a bare 3. The last two both give empty
    // text.
    server().script(path, ScriptedAnswer::json({ { { "title", "a" } }, { { "title", nullptr } }, 3 }));
    auto reply = post({ .path = "Test/records" });
    ASSERT_TRUE(reply);
    const auto titles = reply->records<Title>();
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0].text, "a");
    EXPECT_EQ(titles[1].text, "");
    EXPECT_EQ(titles[2].text, "");

    server().script(path, ScriptedAnswer::json({ { "title", "not a list" } }));
    reply = post({ .path = "Test/records" });
    ASSERT_TRUE(reply && reply->isObject());
    EXPECT_TRUE(reply->records<Title>().empty());
}

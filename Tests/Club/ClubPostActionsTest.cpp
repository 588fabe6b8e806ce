// The like and reply requests through the reference server's sign check, the
// membership rule, and the reply sender that sends one reply at a time.

#include "Tests/Club/ClubTest.h"

#include "Class/Club/Posts/ClubPostActions.h"

#include "Class/Core/Helpers/HelpUtil.h"

#include "Platform/Foundation/Settings.h"

namespace {

using namespace clubtest::paths;

using refserver::ScriptedAnswer;


// ReplyScreen owns a sender and records every reply in arrival order through didReply.
class ReplyScreen : public ui::ViewController {
public:
    std::vector<ApiReply> replies;
    ClubReplySender sender;
    void didReply(const ApiReply& reply) { replies.push_back(reply); }
};

class ClubPostActionsTest : public clubtest::ClubTest {
protected:
    // Each test starts signed in, with the reply screen shown in the shell.
    void SetUp() override
    {
        ClubTest::SetUp();
        signIn();
        screen = std::make_shared<ReplyScreen>();
        showShell(screen);
    }

    // names keeps the field names in the order they were recorded, so the test can check the order
    // in which fields are sent.
    static std::vector<std::string> names(const refserver::RecordedRequest& request)
    {
        std::vector<std::string> found;
        for (const auto& [name, value] : request.fields)
            found.push_back(name);
        return found;
    }

    // expectedSign is the MD5 of the given values joined with the request's own timestamp and the
    // SIGNING_KEY setting; a like passes "" and so signs the timestamp and key alone.
    static std::string expectedSign(const std::string& values, const refserver::RecordedRequest& request)
    {
        return HelpUtil::md5String(values + request.field("timestamp") + foundation::Settings::get("SIGNING_KEY"));
    }

    std::shared_ptr<ReplyScreen> screen;
};

TEST_F(ClubPostActionsTest, AReplySendsItsFieldsInOneOrderAndSignsThemInAnother)
{
    const struct {
        const char* name;
        std::string message;
        std::string pic;
    } cases[] = {
        { "empty message and no pictures", "", "" },
        { "text and two pictures", "好帖[12]", "http://h/uploads/a.png,http://h/uploads/b.png" },
    };
    for (const auto& c : cases) {
        server().clearRequests();
        // send returns true when it starts a request, and didReply receives the server's answer.
        ASSERT_TRUE(screen->sender.send(2, c.message, c.pic, *screen, &ReplyScreen::didReply));
        settle();
        const auto request = server().lastRequestTo(kReplyPath);
        ASSERT_TRUE(request) << c.name;
        EXPECT_EQ(request->status, 200) << c.name << ": the server accepted the sign";
        // Fields are sent in this order: message before student_name and student_head.
        EXPECT_EQ(names(*request), (std::vector<std::string> { "post_bar_id", "student_id", "message", "student_name",
                                                               "student_head", "pic", "record", "timestamp", "sign" }))
            << c.name;
        EXPECT_EQ(request->field("message"), c.message) << c.name;
        EXPECT_EQ(request->field("pic"), c.pic) << c.name;
        EXPECT_EQ(request->field("student_head"), "") << c.name;
        EXPECT_EQ(request->field("record"), "") << c.name;
        // The sign puts post id 2, student id 1024, the name and the empty head before the
        // message, then the pic and the empty record, an order that differs from the sent order.
        EXPECT_EQ(request->field("sign"), expectedSign("2" "1024" "李明" "" + c.message + c.pic + "", *request)) << c.name;
        ASSERT_FALSE(screen->replies.empty());
        EXPECT_TRUE(screen->replies.back().isObject());
        EXPECT_EQ(screen->replies.back().error(), 0);
    }
}

TEST_F(ClubPostActionsTest, ALikeSignsTheTimestampAloneWithOrWithoutAStudent)
{
    // Each pass likes post 9 once and then again, first with a student id and then without one.
    for (const auto& studentId : { std::optional<std::string>("1024"), std::optional<std::string>() }) {
        server().clearRequests();
        ApiRequest::post(ClubPostActions::likeAction(9, studentId), *screen, &ReplyScreen::didReply);
        settle();
        const auto request = server().lastRequestTo(kPraisePath);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->status, 200);
        EXPECT_EQ(request->field("post_bar_id"), "9");
        // student_id is sent only when an id is given.
        EXPECT_EQ(request->hasField("student_id"), studentId.has_value());
        EXPECT_EQ(request->field("sign"), expectedSign("", *request));
        // The first like of a post under that id counts; the next is refused.
        EXPECT_EQ(ClubPostActions::likedCount(screen->replies.back()), studentId ? 9 : 10);
        ApiRequest::post(ClubPostActions::likeAction(9, studentId), *screen, &ReplyScreen::didReply);
        settle();
        EXPECT_TRUE(screen->replies.back().isObject());
        // The repeated like is still answered with an object, but likedCount finds no count in it.
        EXPECT_EQ(ClubPostActions::likedCount(screen->replies.back()), std::nullopt);
    }
    server().script(kPraisePath, ScriptedAnswer::json(nlohmann::json::array()));
    ApiRequest::post(ClubPostActions::likeAction(9, std::nullopt), *screen, &ReplyScreen::didReply);
    settle();
    EXPECT_EQ(ClubPostActions::likedCount(screen->replies.back()), std::nullopt) << "an empty list has no element 0";
}

TEST_F(ClubPostActionsTest, OnlyAMemberMayLikeOrReply)
{
    // Every state in this list is refused with the join-club alert, and the alert is tapped away
    // so the next state's alert is seen on its own.
    for (const int state : { 0, 2, 3, 4, 5, 7 }) {
        EXPECT_FALSE(ClubPostActions::mayAct(state)) << state;
        EXPECT_EQ(visibleAlert(), "提示|请加入社团|确定") << state;
        tapAlert("确定");
    }
    // State 1 passes without an alert, and mayAct itself sends no request.
    EXPECT_TRUE(ClubPostActions::mayAct(1));
    EXPECT_EQ(visibleAlert(), "");
    EXPECT_TRUE(server().requestsTo(kPraisePath).empty());
    EXPECT_TRUE(server().requestsTo(kReplyPath).empty());
}

TEST_F(ClubPostActionsTest, ASecondReplyWhileTheFirstIsOnItsWayIsNotSent)
{
    // The reply is delayed 0.2 s, so the first send is still in flight when the second is tried.
    server().script(kReplyPath, ScriptedAnswer::json({ { "error", 0 } }).after(0.2));
    EXPECT_TRUE(screen->sender.send(2, "一", "", *screen, &ReplyScreen::didReply));
    EXPECT_TRUE(screen->sender.isSending());
    // A send made while another is in flight returns false and sends nothing.
    EXPECT_FALSE(screen->sender.send(2, "一", "", *screen, &ReplyScreen::didReply));
    settle();
    EXPECT_FALSE(screen->sender.isSending());
    EXPECT_EQ(server().requestsTo(kReplyPath).size(), 1u);
    EXPECT_EQ(screen->replies.size(), 1u);

    // An empty reply still ends the send, so the next send can start.
    server().script(kReplyPath, ScriptedAnswer::empty());
    EXPECT_TRUE(screen->sender.send(2, "二", "", *screen, &ReplyScreen::didReply));
    settle();
    EXPECT_FALSE(screen->sender.isSending()) << "any outcome ends the send";
    EXPECT_TRUE(screen->sender.send(2, "三", "", *screen, &ReplyScreen::didReply));
    settle();
    // Three replies reached the server: the first, the empty-answered second and the third; the
    // refused send never left.
    EXPECT_EQ(server().requestsTo(kReplyPath).size(), 3u);
}

} // namespace

// The post composer against the reference server: the saved post and its
// notification, a refused post, one post at a time, emoticons, pictures,
// the panels, the keyboard and the toolbar's swipe.

#include "Tests/Club/ClubTest.h"

#include "Class/Club/Posts/DetailClubViewController.h"
#include "Class/Club/Posts/PostTieZiCommentVC.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Shell/NotificationNames.h"

#include "Platform/Desktop/ViewQueries.h"
#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Controllers/NavigationController.h"
#include "Platform/UI/Views/Window.h"
#include "RefServer/DemoData.h"
#include "RefServer/RefServer.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using namespace clubtest::paths;

using refserver::ScriptedAnswer;


class PostTieZiTest : public clubtest::ClubTest {
protected:
    // The layout pass at the end makes frames current for tests that read them right after
    // opening.
    std::shared_ptr<PostTieZiCommentVC> openComposer(long long clubId = 1)
    {
        signIn();
        auto composer = std::make_shared<PostTieZiCommentVC>();
        composer->id1 = clubId;
        composer->titleName = "吉他社";
        showShell(std::make_shared<ui::ViewController>());
        navigation()->pushViewController(composer, false);
        navigation()->finishPendingTransition();
        settle();
        window().layoutIfNeeded();
        return composer;
    }

    void write(PostTieZiCommentVC& composer, const std::string& title, const std::string& content)
    {
        // The content first: with the keyboard up, the toolbar lies over its middle.
        ASSERT_TRUE(tapView(*composer.contentField()));
        // Typing goes to whichever field was tapped last.
        type(content);
        ASSERT_TRUE(tapView(*composer.titleField()));
        type(title);
    }

    // Counts this club's rows in club_post in the reference server's data, so a saved post shows
    // up as one more row.
    long long postsOfClub(const std::string& clubId)
    {
        return static_cast<long long>(server().data().query("SELECT id FROM club_post WHERE club_id = ?", { clubId }).size());
    }
};

TEST_F(PostTieZiTest, ASavedPostIsSignedInOrderAnnouncedBeforeItsAlertAndPopsTheComposer)
{
    auto composer = openComposer();
    // Counting before the send lets the check be "one more", whatever the demo data already holds.
    const long long before = postsOfClub("1");
    write(*composer, "周五练琴", "七点琴房见");

    std::vector<std::string> alertsAtNotice;
    auto token = foundation::NotificationCenter::defaultCenter().addObserver(
        kPostTieZi, nullptr,
        [&](const foundation::Notification& notice) {
            EXPECT_EQ(notice.object, nullptr);
            // Records the alert showing at the moment of the notice; an empty string means no
            // alert was up yet.
            alertsAtNotice.push_back(visibleAlert());
        });
    // The "fabu_h" picture is the send button.
    ASSERT_TRUE(tapPicture("fabu_h"));
    settle();

    const auto request = server().lastRequestTo(kCreatePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->status, 200) << "the server accepted the sign over the nine fields in their order";
    EXPECT_EQ(request->field("city_id"), "229");
    EXPECT_EQ(request->field("mass_organization_id"), "1");
    EXPECT_EQ(request->field("student_id"), "1024");
    EXPECT_EQ(request->field("student_name"), "李明");
    EXPECT_EQ(request->field("head"), "");
    EXPECT_EQ(request->field("title"), "周五练琴");
    EXPECT_EQ(request->field("content"), "七点琴房见");
    EXPECT_TRUE(request->hasField("pic"));
    // A post with no pictures still sends the pic field.
    EXPECT_EQ(request->field("pic"), "") << "no pictures: empty text, signed in its place";
    EXPECT_EQ(request->field("record"), "");
    EXPECT_EQ(postsOfClub("1"), before + 1) << "the post is stored and counted";

    // One entry means the notice came exactly once, while no alert was showing.
    EXPECT_EQ(alertsAtNotice, std::vector<std::string> { "" }) << "\"PostTieZi\" comes before the alert";
    // The parts are the title, the message and the button; "确定" is the button tapped next.
    EXPECT_EQ(visibleAlert(), "cg|帖子已经创建成功|确定");
    ASSERT_TRUE(tapAlert("确定"));
    navigation()->finishPendingTransition();
    EXPECT_NE(topController(), composer) << "the alert's button pops the composer";
}

TEST_F(PostTieZiTest, ARefusedPostKeepsTheComposerWithEverythingTypedAndPicked)
{
    auto composer = openComposer();
    write(*composer, "标题", "内容");
    // Uploading directly skips the picker; settle() lets the upload's answer land.
    composer->pictureUpload().uploadPictures({ media::Image::filled({ 4, 4 }, 0xff0000ff) });
    settle();
    ASSERT_EQ(composer->pictureUpload().pictures().size(), 1u);
    const std::string picture = composer->pictureUpload().pictures()[0];

    // An error of 1 in the reply makes the composer treat the post as refused.
    server().script(kCreatePath, ScriptedAnswer::json({ { "error", 1 } }));
    ASSERT_TRUE(tapPicture("fabu_h"));
    settle();
    // The refused post carried the uploaded picture's address.
    EXPECT_EQ(server().lastRequestTo(kCreatePath)->field("pic"), picture);
    EXPECT_EQ(visibleAlert(), "cg|帖子已经创建shibai|确定");
    ASSERT_TRUE(tapAlert("确定"));
    navigation()->finishPendingTransition();
    EXPECT_EQ(topController(), composer);
    EXPECT_EQ(composer->titleField()->text(), "标题");
    EXPECT_EQ(composer->contentField()->text(), "内容");
    EXPECT_EQ(composer->pictureUpload().pictures(), std::vector<std::string> { picture });

    // Sent again, it is saved.
    server().clearRequests();
    ASSERT_TRUE(tapPicture("fabu_h"));
    settle();
    EXPECT_EQ(server().requestsTo(kCreatePath).size(), 1u);
    EXPECT_EQ(visibleAlert(), "cg|帖子已经创建成功|确定");
}

TEST_F(PostTieZiTest, ADoubleTapSendsOnePostAndNoReplyKeepsTheComposer)
{
    auto composer = openComposer();
    write(*composer, "一次", "只发一次");
    // The held reply keeps the first send waiting, so the composer stays in its sending state.
    const auto sent = server().scriptHeld(kCreatePath, ScriptedAnswer::json({ { "error", 0 } }));
    ASSERT_TRUE(tapPicture("fabu_h"));
    ASSERT_TRUE(tapPicture("fabu_h"));
    EXPECT_TRUE(composer->isSending());
    // The first post waits at the server; the second tap came before its reply.
    ASSERT_TRUE(settleBesideHeld());
    EXPECT_TRUE(composer->isSending());
    server().releaseAnswers(sent);
    settle();
    // One create request after two taps: the second tap was dropped while the first was sending.
    EXPECT_EQ(server().requestsTo(kCreatePath).size(), 1u) << "a second tap while sending sends nothing";
    EXPECT_FALSE(composer->isSending());
    // Dismissing the success alert pops the first composer before the second is opened.
    ASSERT_TRUE(tapAlert("确定"));
    navigation()->finishPendingTransition();

    // An empty reply: the server-timeout alert; the screen stays with the text.
    auto second = openComposer();
    write(*second, "二", "再发");
    // The answer has an empty body.
    server().script(kCreatePath, ScriptedAnswer::empty());
    ASSERT_TRUE(tapPicture("fabu_h"));
    settle();
    EXPECT_EQ(visibleAlert(), testsupport::kServerTimeoutAlert);
    ASSERT_TRUE(tapAlert("确定"));
    EXPECT_EQ(topController(), second);
    EXPECT_EQ(second->contentField()->text(), "再发");
    // The sending state is cleared after the failure as well.
    EXPECT_FALSE(second->isSending()) << "the next tap sends again";
}

TEST_F(PostTieZiTest, EmoticonsGoToTheEndOfTheContentOnly)
{
    auto composer = openComposer();
    write(*composer, "标题", "你好");
    // The title has focus, yet the code below still goes to the content.
    ASSERT_TRUE(tapView(*composer->titleField()));
    composer->selectedFacialView("12");
    EXPECT_EQ(composer->titleField()->text(), "标题");
    EXPECT_EQ(composer->contentField()->text(), "你好[12]");

    ASSERT_TRUE(tapPicture("smilebutton"));
    // Faces on the panel are pictures named by their number, so "0" is the first face.
    ASSERT_TRUE(tapPicture("0"));
    EXPECT_EQ(composer->contentField()->text(), "你好[12][0]");
    EXPECT_FALSE(composer->titleField()->isEditing()) << "the emoticon button takes the keyboard away";
}

TEST_F(PostTieZiTest, AnUnfinishedUploadIsLeftOutOfThePost)
{
    auto composer = openComposer();
    write(*composer, "图", "两张");
    const std::string root = ApiRequest::rootUrl();
    // The first upload is answered at once and the second is held.
    server().script(kUploadPath, ScriptedAnswer::text(root + "uploads/fast.png"));
    // The second upload's reply lands only after the post has been sent.
    const auto slow = server().scriptHeld(kUploadPath, ScriptedAnswer::text(root + "uploads/slow.png"));
    composer->pictureUpload().uploadPictures({ media::Image::filled({ 4, 4 }, 0xff0000ff), media::Image::filled({ 5, 4 }, 0xff00ff00) });
    ASSERT_TRUE(settleBesideHeld());
    // Only the fast picture has landed before the send.
    ASSERT_EQ(composer->pictureUpload().pictures().size(), 1u);
    // A refused post keeps the composer open, so the late picture can be checked on it.
    server().script(kCreatePath, ScriptedAnswer::json({ { "error", 1 } }));
    ASSERT_TRUE(tapPicture("fabu_h"));
    // Waits until the server has seen one send; the send's reply is not needed here.
    ASSERT_TRUE(waitForRequests(kCreatePath, 1));
    EXPECT_EQ(server().lastRequestTo(kCreatePath)->field("pic"), root + "uploads/fast.png");
    ASSERT_TRUE(settleBesideHeld()) << "the post's reply landed while the upload waited";
    server().releaseAnswers(slow);
    settle();
    // Addresses are joined with commas, in the order their uploads finished.
    EXPECT_EQ(composer->pictureUpload().joinedPictures(), root + "uploads/fast.png," + root + "uploads/slow.png")
        << "the late picture belongs to the next send";
}

TEST_F(PostTieZiTest, ThePanelsLieAboveTheBottomWithTheToolbarOnTop)
{
    auto composer = openComposer();
    const double H = ui::Screen::main().size.height;
    // h is the height below the 64-point top bar. With H = 568, h = 504: the toolbar runs from 458
    // to 502, and the content from 41 to 504.
    const double h = H - 64;
    EXPECT_EQ(composer->toolbar()->frame(), (ui::Rect { 0, h - 46, 320, 44 }));
    EXPECT_EQ(composer->titleField()->frame(), (ui::Rect { 0, 0, 320, 40 }));
    EXPECT_EQ(composer->contentField()->frame(), (ui::Rect { 0, 41, 320, h - 41 }));
    EXPECT_EQ(composer->titleField()->displayText(), PostTieZiCommentVC::kTitlePlaceholder);
    EXPECT_EQ(composer->contentField()->displayText(), PostTieZiCommentVC::kContentPlaceholder);

    ASSERT_TRUE(tapPicture("smilebutton"));
    auto first = composer->emoticonPanel();
    ASSERT_TRUE(first);
    // The panel is 216 tall and ends at H − 64. The toolbar, at h − 260 and 44 tall, ends at h −
    // 216, which equals H − 280, the panel's top.
    EXPECT_EQ(first->frame(), (ui::Rect { 0, H - 280, 320, 216 }));
    EXPECT_EQ(composer->toolbar()->frame(), (ui::Rect { 0, h - 260, 320, 44 }));
    EXPECT_EQ(composer->toolbar()->frame().maxY(), first->frame().y());

    ASSERT_TRUE(tapPicture("moregn"));
    ASSERT_TRUE(composer->photoPanel());
    EXPECT_TRUE(first->isHidden());
    // The photo panel is 186 tall and ends at H − 64. The toolbar ends at h − 230 + 44 = h − 186,
    // which equals H − 250.
    EXPECT_EQ(composer->photoPanel()->frame(), (ui::Rect { 0, H - 250, 320, 186 }));
    EXPECT_EQ(composer->toolbar()->frame(), (ui::Rect { 0, h - 230, 320, 44 }));
    EXPECT_EQ(composer->toolbar()->frame().maxY(), composer->photoPanel()->frame().y());

    ASSERT_TRUE(tapPicture("smilebutton"));
    // A second tap on the smile button builds a new emoticon panel instead of showing the old one
    // again.
    EXPECT_NE(composer->emoticonPanel(), first);
    EXPECT_FALSE(first->superview()) << "a new panel replaces the one before";
    EXPECT_TRUE(composer->photoPanel()->isHidden());

    ASSERT_TRUE(tapView(*composer->titleField()));
    EXPECT_TRUE(composer->emoticonPanel()->isHidden()) << "editing hides both panels";
    EXPECT_TRUE(composer->photoPanel()->isHidden());
}

TEST_F(PostTieZiTest, TheContentGrowsByTheKeyboardChangeAndTheToolbarSitsOnTheKeyboard)
{
    auto composer = openComposer();
    const double H = ui::Screen::main().size.height;
    // This height comes from the layout before any keyboard notice.
    const double startHeight = composer->contentField()->frame().height();
    // Growth is measured from the starting height. It is 28 when the keyboard height does not
    // change. In the last case, going from 216 to 252 takes the 36 difference off: 28 − 36 = −8.
    const struct {
        const char* name;
        double begin;
        double end;
        double growth;
    } cases[] = {
        { "first appearance, unchanged 188", 188, 188, 28 },
        { "later, unchanged 188", 188, 188, 28 },
        { "216 to 252", 216, 252, 28 - 36 },
    };
    for (const auto& c : cases) {
        // Posts a keyboard change with the given starting and ending heights.
        postKeyboard(c.begin, c.end);
        window().layoutIfNeeded();
        EXPECT_EQ(composer->contentField()->frame().height(), startHeight + c.growth) << c.name;
        EXPECT_EQ(composer->contentField()->frame().y(), 41) << c.name;
        // 108 is the 64-point bar plus the 44-point toolbar. With H = 568 and end = 188, the
        // toolbar sits at y = 272, right on top of the keyboard.
        EXPECT_EQ(composer->toolbar()->frame(), (ui::Rect { 0, H - c.end - 108, 320, 44 })) << c.name;
        // The hide notice is posted directly, with no keyboard frames.
        foundation::NotificationCenter::defaultCenter().postNotification(ui::Keyboard::kWillHideNotification);
        EXPECT_FALSE(composer->toolbar()->isHidden()) << "the keyboard's going changes nothing";
    }
}

TEST_F(PostTieZiTest, ARightSwipeOnTheToolbarHidesItForGood)
{
    auto composer = openComposer();
    ASSERT_TRUE(tapPicture("smilebutton"));
    // Touches are sent in window points, so the toolbar's bounds are converted into window
    // coordinates.
    const auto bar = composer->toolbar()->convertRectToView(composer->toolbar()->bounds(), nullptr);
    const double y = bar.midY();
    window().sendTouch(ui::Touch::Phase::Began, { 100, y });
    // The touch moves right in steps of 20, from 120 to 220, which makes 120 points in all from
    // the start at 100.
    for (double x = 120; x <= 220; x += 20)
        window().sendTouch(ui::Touch::Phase::Moved, { x, y });
    window().sendTouch(ui::Touch::Phase::Ended, { 220, y });

    EXPECT_TRUE(composer->toolbar()->isHidden());
    EXPECT_TRUE(composer->emoticonPanel()->isHidden());
    // probeTap reports whether a tap on the smile button would reach it; it does not while the
    // toolbar is hidden.
    EXPECT_FALSE(desktop::probeTap(window(), *composer->smileButton()).reachedTarget)
        << "the panels can't be opened again";
    // A keyboard change after the swipe still moves the hidden toolbar.
    postKeyboard(216, 216);
    EXPECT_TRUE(composer->toolbar()->isHidden()) << "the keyboard moves the toolbar but does not show it";
}

TEST_F(PostTieZiTest, TheClubPagesPostButtonOpensTheComposerAndASavedPostReloadsThePage)
{
    signIn();
    auto page = std::make_shared<DetailClubViewController>();
    page->id1 = 1;
    // The page's title reaches the composer as titleName.
    page->tiezititle = "吉他社";
    showShell(std::make_shared<ui::ViewController>());
    navigation()->pushViewController(page, false);
    navigation()->finishPendingTransition();
    settle();
    ASSERT_TRUE(page->postButton());
    ASSERT_TRUE(tapView(*page->postButton()));
    navigation()->finishPendingTransition();
    auto composer = std::dynamic_pointer_cast<PostTieZiCommentVC>(topController());
    ASSERT_TRUE(composer);
    EXPECT_EQ(composer->id1, 1);
    EXPECT_EQ(composer->titleName, "吉他社");
    // The count is taken before the post, so the reload can be checked as one more post.
    const size_t before = page->normalPosts().size();

    write(*composer, "新帖", "大家好[0]");
    // Clearing the requests here means the posts count below counts only the reload caused by the
    // send.
    server().clearRequests();
    ASSERT_TRUE(tapPicture("fabu_h"));
    settle();
    EXPECT_EQ(server().requestsTo(kPostsPath).size(), 1u) << "the page under the composer reloads its posts";
    ASSERT_TRUE(tapAlert("确定"));
    navigation()->finishPendingTransition();
    EXPECT_EQ(topController(), page);
    // The page under the composer holds the new post once the alert is dismissed.
    EXPECT_EQ(page->normalPosts().size(), before + 1);
}

} // namespace

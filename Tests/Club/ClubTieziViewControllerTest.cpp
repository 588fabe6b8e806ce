// The post detail against the demo replies: heights, the replies as safe
// text, the viewer per row, the like, the reply and its guard, the panels.

#include "Tests/Club/ClubTest.h"

#include "Class/Club/Posts/ClubTieziViewController.h"

#include "Platform/Desktop/ScreenAudit.h"
#include "Platform/UI/Controllers/ActionSheet.h"
#include "Platform/UI/Controllers/MultiPhotoPickerController.h"
#include "Platform/UI/Controllers/PhotoPicker.h"
#include "Platform/UI/Views/Window.h"

namespace {

using namespace clubtest::paths;

using refserver::ScriptedAnswer;


// Fixture for the post detail: every test signs in and pushes a fresh ClubTieziViewController over
// a plain root screen, so the navigation stack always has a screen under the detail to pop back
// to.
class ClubTieziTest : public clubtest::ClubTest {
protected:
    // Fills every field the detail reads before it is pushed: id1 is what the replies and like
    // requests send as post_bar_id, state is the viewer's membership (1 by default, 3 for a
    // non-member), and praise and replayCount feed the two count labels. Settling at the end lets
    // the replies request made on appearance be answered before the test asserts.
    std::shared_ptr<ClubTieziViewController> openPost(long long id, int state = 1, std::vector<std::string> pictures = {})
    {
        signIn();
        auto detail = std::make_shared<ClubTieziViewController>();
        detail->id1 = id;
        detail->state = state;
        detail->name = "李明";
        detail->time = "2015-07-05 20:15:00";
        detail->tieizititle = "新人吉他教学";
        detail->content = "从零开始学吉他，欢迎新同学。";
        detail->picArray = std::move(pictures);
        detail->praise = 5;
        detail->replayCount = 2;
        showShell(std::make_shared<ui::ViewController>());
        navigation()->pushViewController(detail, false);
        // Finishing the transition before settling makes the detail's view appear, which is when
        // it asks for its replies.
        navigation()->finishPendingTransition();
        settle();
        return detail;
    }

    static std::vector<std::string> texts(const ui::View& view)
    {
        std::vector<std::string> found;
        for (const auto& child : view.subviews())
            if (!child->displayText().empty())
                found.push_back(child->displayText());
        return found;
    }
};

// The reply markup is reduced to plain text but the first reply keeps its bold run, and no request
// reaches the picture path named in the markup. The labels show the praise (5) and replayCount (2)
// set by openPost, not numbers counted from the loaded replies.
TEST_F(ClubTieziTest, TheRepliesLoadAsSafeTextWithoutLoadingAnything)
{
    auto detail = openPost(3);
    const auto request = server().lastRequestTo(kRepliesPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->field("post_bar_id"), "3");
    ASSERT_EQ(detail->dataArray.size(), 2u);
    EXPECT_EQ(detail->dataArray[0]->plainMessage(), "太棒了，我也想学！");
    EXPECT_TRUE(detail->dataArray[0]->styledMessage.runs()[0].style.bold);
    EXPECT_EQ(detail->dataArray[1]->plainMessage(), "周三见");
    EXPECT_EQ(detail->dataArray[1]->ReplayId, 3);
    EXPECT_EQ(detail->dataArray[1]->student_id, "");
    EXPECT_TRUE(server().requestsTo("apps/demo/tracker.png").empty()) << "a picture in a reply's markup is never loaded";
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(1), 2);
    EXPECT_EQ(detail->likeCountLabel()->text(), "5");
    EXPECT_EQ(detail->replyCountLabel()->text(), "2");
}

// Expected growth from the picture count: a header with 1 picture is 210 taller than with none and
// with 3 it is 430 taller. A reply with 1 picture is 210 taller and with 3 it is 420 taller,
// measured against the same reply with an empty pic1.
TEST_F(ClubTieziTest, HeightsFollowThePicturesAndTheText)
{
    const double none = ClubTieziViewController::headerHeight("标题", "内容", 0);
    EXPECT_EQ(ClubTieziViewController::headerHeight("标题", "内容", 1) - none, 210);
    EXPECT_EQ(ClubTieziViewController::headerHeight("标题", "内容", 3) - none, 430);
    auto reply = ReplayClub::fromReplyElement(nlohmann::json::parse(R"({"message":"<b>好</b>","pic1":[]})"));
    const double bare = ClubTieziViewController::replyHeight(*reply);
    reply->picArr = { "a" };
    EXPECT_EQ(ClubTieziViewController::replyHeight(*reply) - bare, 210);
    reply->picArr = { "a", "b", "c" };
    EXPECT_EQ(ClubTieziViewController::replyHeight(*reply) - bare, 420);

    // Each pair is the number of picture URLs and the number of 200-tall views expected in the
    // header cell, so 3 URLs expect 2 views. The URLs point at port 1, so the views are counted by
    // height and not by any loaded image.
    for (const auto& [pictures, shown] : { std::pair { 0, 0 }, std::pair { 1, 1 }, std::pair { 3, 2 } }) {
        std::vector<std::string> urls(static_cast<size_t>(pictures), "http://127.0.0.1:1/p.png");
        auto detail = openPost(7, 1, urls);
        auto cell = detail->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
        ASSERT_TRUE(cell);
        int views = 0;
        for (const auto& child : cell->contentView()->subviews())
            if (child->frame().height() == 200)
                ++views;
        EXPECT_EQ(views, shown) << pictures;
        // The height the table gives the header row must match headerHeight for the same title,
        // content and picture count.
        EXPECT_EQ(detail->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(),
                  ClubTieziViewController::headerHeight(detail->tieizititle, detail->content, urls.size()));
    }
}

// Four copies of one sentence make a text long enough to wrap over several lines. The replies are
// scripted with always() because every case opens a new detail, and each one asks for its replies
// again.
TEST_F(ClubTieziTest, ALongContentOrMessageStaysAboveItsRowsPictures)
{
    std::string paragraph;
    for (int i = 0; i < 4; ++i)
        paragraph += "周六晚在学生活动中心演出，欢迎大家带朋友来听，";
    const std::vector<std::string> two { "http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png" };
    server().script(kRepliesPath, ScriptedAnswer::json(nlohmann::json::array({
                                      { { "message", paragraph }, { "student_name", "王芳" }, { "pic1", two } },
                                      { { "message", "好" }, { "student_name", "周凯" }, { "pic1", { two[0] } } },
                                  }))
                                  .always());
    // Section 0 is the post header and section 1 the replies. usualTop is 90 for reply rows, and 0
    // for the header, where no fixed picture position is checked.
    const struct {
        const char* row;
        std::string content;
        size_t section;
        int index;
        double usualTop; // where the first picture stands under a short text
        bool longText;
    } cases[] = {
        { "a post with a long content", paragraph, 0, 0, 0, true },
        { "a post with a short content", "从零开始学吉他。", 0, 0, 0, false },
        { "a reply with a long message", "", 1, 0, 90, true },
        { "a reply with a short message", "", 1, 1, 90, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        // Each case opens its own detail with two pictures and pops it at the end, so cases do not
        // see each other's rows.
        auto detail = openPost(8, 1, two);
        if (!c.content.empty()) {
            detail->content = c.content;
            detail->tableView()->reloadData();
        }
        const auto path = ui::IndexPath::forRow(c.index, static_cast<int>(c.section));
        // Scrolling the row to the top and advancing the loop once makes the table lay out that
        // cell, so cellForRowAtIndexPath returns it.
        detail->tableView()->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Top, false);
        loop().advance(0);
        auto cell = detail->tableView()->cellForRowAtIndexPath(path);
        ASSERT_TRUE(cell);
        double textBottom = 0;
        double firstPictureTop = 1e9;
        double lastPictureBottom = 0;
        // Pictures are recognised as children exactly 200 tall. Text is any label whose top is at
        // y 60 or lower; labels above that line are not counted.
        for (const auto& child : cell->contentView()->subviews()) {
            if (child->frame().height() == 200) {
                firstPictureTop = std::min(firstPictureTop, child->frame().y());
                lastPictureBottom = std::max(lastPictureBottom, child->frame().maxY());
            } else if (dynamic_cast<ui::Label*>(child.get()) && child->frame().y() >= 60) {
                textBottom = std::max(textBottom, child->frame().maxY());
            }
        }
        ASSERT_LT(firstPictureTop, 1e9);
        EXPECT_GE(firstPictureTop, textBottom) << "no picture lies over the text above it";
        // The usual position is checked only when the text leaves room for it. For example, text
        // ending at 80 requires the first picture at exactly 90, while text ending at 85 skips the
        // check.
        if (c.usualTop > 0 && textBottom + 10 <= c.usualTop) {
            EXPECT_EQ(firstPictureTop, c.usualTop) << "a short text leaves the pictures where they stand";
        }
        if (c.longText) {
            EXPECT_LE(lastPictureBottom, detail->tableView()->rectForRowAtIndexPath(path).height()) << "the row holds its pictures";
        }
        // Any Covered finding anywhere on the window fails the case, not only overlaps inside the
        // row under test.
        for (const auto& finding : desktop::auditScreen(window()))
            if (finding.kind == desktop::AuditFinding::Kind::Covered)
                ADD_FAILURE() << finding.line();
        navigation()->popViewController(false);
        navigation()->finishPendingTransition();
    }
}

// A JSON object where an array is expected leaves dataArray empty: the header row stays and the
// replies section has no rows.
TEST_F(ClubTieziTest, AnObjectForTheRepliesLeavesTheHeaderAlone)
{
    server().script(kRepliesPath, ScriptedAnswer::json({ { "error", 1 } }));
    auto detail = openPost(3);
    EXPECT_TRUE(detail->dataArray.empty());
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(1), 0);
}

// One 60-character word, a space and another 60-character word force a wrap. The message label,
// found at y 60, must be the view's width minus 80 wide and at least as tall as sizeThatFits
// reports for that width.
TEST_F(ClubTieziTest, ALongReplyIsMeasuredAtItsLabelsWidth)
{
    server().script(kRepliesPath, ScriptedAnswer::json(nlohmann::json::array(
                                      { { { "message", std::string(60, 'x') + " " + std::string(60, 'y') }, { "student_name", nullptr } } })));
    auto detail = openPost(3);
    auto cell = detail->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 1));
    ASSERT_TRUE(cell);
    for (const auto& child : cell->contentView()->subviews()) {
        auto* message = dynamic_cast<ui::Label*>(child.get());
        if (!message || message->frame().y() != 60)
            continue;
        EXPECT_EQ(message->frame().width(), detail->view()->bounds().width() - 80);
        const auto needed = message->sizeThatFits({ message->frame().width(), 0 });
        EXPECT_GE(message->frame().height(), needed.height) << "the whole message fits its label";
    }
}

// The post itself has three pictures, so a strip 320 wide (one page) shows that the viewer took
// the reply's single picture. If the second reply's cell is not built yet, or has no 200-tall
// view, the row is scrolled up and looked up again.
TEST_F(ClubTieziTest, APictureOpensTheViewerWithItsOwnRowsPictures)
{
    auto detail = openPost(3, 1, { "http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png", "http://127.0.0.1:1/c.png" });
    auto secondReply = detail->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 1));
    ui::View* picture = nullptr;
    if (secondReply)
        for (const auto& child : secondReply->contentView()->subviews())
            if (child->frame().height() == 200)
                picture = child.get();
    if (!picture) {
        detail->tableView()->scrollToRowAtIndexPath(ui::IndexPath::forRow(1, 1), ui::TableViewScrollPosition::Top, false);
        loop().advance(0);
        secondReply = detail->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(1, 1));
        ASSERT_TRUE(secondReply);
        for (const auto& child : secondReply->contentView()->subviews())
            if (child->frame().height() == 200)
                picture = child.get();
    }
    ASSERT_TRUE(picture);
    ASSERT_TRUE(tapView(*picture));
    ASSERT_TRUE(detail->imageShowView);
    EXPECT_EQ(static_cast<ui::ScrollView&>(*detail->imageShowView->strip()).contentSize().width, 320) << "the reply's one picture";
    // Tapping the strip closes the viewer, and the detail drops its imageShowView.
    tapView(*detail->imageShowView->strip());
    EXPECT_FALSE(detail->imageShowView);
}

// A like from the detail carries post_bar_id but no student_id field, and the like label still
// shows the praise from openPost after the answer.
TEST_F(ClubTieziTest, ALikeSendsNoStudentAndTheCountStays)
{
    auto detail = openPost(3);
    ASSERT_TRUE(tapView(*detail->likeButton()));
    settle();
    const auto like = server().lastRequestTo(kPraisePath);
    ASSERT_TRUE(like);
    EXPECT_EQ(like->status, 200);
    EXPECT_EQ(like->field("post_bar_id"), "3");
    EXPECT_FALSE(like->hasField("student_id"));
    EXPECT_EQ(detail->likeCountLabel()->text(), "5");
}

TEST_F(ClubTieziTest, ANonMemberGetsNoReplyBar)
{
    // State 3: both the reply button and the like button show the join alert, the reply bar stays
    // hidden, and the like sends nothing.
    auto detail = openPost(3, 3);
    tapView(*detail->replyButton());
    EXPECT_EQ(visibleAlert(), "提示|请加入社团|确定");
    tapAlert("确定");
    EXPECT_TRUE(detail->replyBar()->isHidden());
    tapView(*detail->likeButton());
    EXPECT_EQ(visibleAlert(), "提示|请加入社团|确定");
    tapAlert("确定");
    settle();
    EXPECT_TRUE(server().requestsTo(kPraisePath).empty());
}

TEST_F(ClubTieziTest, AReplyIsSentOnceAndClearedWhenSaved)
{
    auto detail = openPost(3);
    ASSERT_TRUE(tapView(*detail->replyButton()));
    EXPECT_FALSE(detail->replyBar()->isHidden());
    type("同去");
    // Selecting emoticon "98" appends "[98]" to the typed text, which gives the sent message
    // "同去[98]".
    detail->selectedFacialView("98");
    // The reply's answer is delayed 0.2 seconds, so the second sendMessage arrives while the first
    // request is still out; only one request is expected.
    server().script(kReplyPath, ScriptedAnswer::json({ { "error", 0 } }).after(0.2));
    detail->sendMessage();
    detail->sendMessage();
    settle();
    const auto replies = server().requestsTo(kReplyPath);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].field("message"), "同去[98]");
    EXPECT_EQ(replies[0].field("post_bar_id"), "3");
    EXPECT_EQ(detail->replyBar()->replyField->text(), "");
    EXPECT_TRUE(detail->replyBar()->isHidden());
    EXPECT_EQ(server().requestsTo(kRepliesPath).size(), 1u) << "the reply list is not loaded again";
}

// On a 568-tall screen both panels start at y 318; the emoticon panel is 186 tall and the photo
// panel 230. Opening the photo panel hides the emoticon panel.
TEST_F(ClubTieziTest, ThePanelsAndThePickerTexts)
{
    auto detail = openPost(3);
    ASSERT_TRUE(tapView(*detail->replyButton()));
    detail->smileButtonOperation();
    EXPECT_EQ(detail->emoticonPanel()->frame(), (ui::Rect { 0, 568 - 250, 320, 186 }));
    detail->smileButtonOperation1();
    EXPECT_EQ(detail->photoPanel()->frame(), (ui::Rect { 0, 568 - 250, 320, 230 }));
    EXPECT_TRUE(detail->emoticonPanel()->isHidden());
    // The button's title sits past its right edge beside the picture, so the picture is what a finger meets.
    ASSERT_TRUE(tapPicture("photo"));
    ASSERT_TRUE(tap("从相册中选取"));
    // Advancing by the transition duration lets the presented picker finish appearing before
    // PhotoPicker::shown is read; the same wait follows the cancel.
    advance(ui::ViewController::kTransitionDuration);
    auto picker = std::dynamic_pointer_cast<ui::MultiPhotoPickerController>(ui::PhotoPicker::shown());
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->texts().selectAll, "すべての写真を選択");
    EXPECT_EQ(picker->texts().photoAndVideoCount, "写真%d枚、ビデオ%d本");
    ASSERT_TRUE(tap(ui::MultiPhotoPickerController::kCancelTitle));
    advance(ui::ViewController::kTransitionDuration);
    EXPECT_FALSE(ui::PhotoPicker::shown());
}

// On a 568-tall screen under a 64-point bar the view is 504 tall. The table stops 104 points above
// the bottom, which is 400, and the 40-tall action bar starts exactly there.
TEST_F(ClubTieziTest, TheTableAndTheActionBarFitTheContentAreaUnderTheBar)
{
    auto detail = openPost(3);
    const double h = 568 - 64;
    EXPECT_EQ(detail->view()->bounds().height(), h);
    EXPECT_EQ(detail->tableView()->frame(), (ui::Rect { 0, 0, 320, h - 104 }));
    ASSERT_TRUE(detail->likeButton()->superview());
    EXPECT_EQ(detail->likeButton()->superview()->frame(), (ui::Rect { 0, h - 104, 320, 40 }));
    ASSERT_TRUE(tapView(*detail->replyButton()));
    EXPECT_FALSE(detail->replyBar()->isHidden());
}

TEST_F(ClubTieziTest, ThePhotoButtonsTitleDrawsNothingBesideIt)
{
    auto detail = openPost(3);
    ASSERT_TRUE(tapView(*detail->replyButton()));
    // The more button opens the photo panel, where the photo button is found by its title.
    ASSERT_TRUE(tapView(*detail->replyBar()->moreButton));
    ASSERT_FALSE(detail->photoPanel()->isHidden());
    ui::Button* photo = nullptr;
    for (const auto& child : detail->photoPanel()->subviews())
        if (auto* button = dynamic_cast<ui::Button*>(child.get()); button && button->currentTitle() == "照片")
            photo = button;
    ASSERT_TRUE(photo);
    // Laying out first gives the title label its final frame before its edge and drawing are
    // checked.
    photo->layoutIfNeeded();
    // The picture takes the whole 50 points: the title has no room, and a
    // label draws nothing outside its bounds.
    const auto& title = *photo->titleLabel();
    EXPECT_LE(title.frame().maxX(), photo->bounds().width());
    ui::DrawList drawn;
    title.draw(drawn);
    EXPECT_TRUE(drawn.empty()) << "a title with no room shows nothing";
}

} // namespace

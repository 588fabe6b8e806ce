// The club page against the demo club 1: membership states and the join and
// quit requests, the posts and their table, the like and the reply from the
// list, the panels, the keyboard and the picture viewer.

#include "Tests/Club/ClubTest.h"

#include "Class/Club/Posts/DetailClubViewController.h"
#include "Class/Club/Posts/clubTableViewCell.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/Shell/NotificationNames.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Settings.h"
#include "Platform/Render/Painter.h"
#include "Platform/Render/Surface.h"
#include "Platform/Render/TextPainter.h"
#include "Platform/UI/Views/Keyboard.h"
#include "Platform/UI/Controllers/PhotoPicker.h"
#include "Platform/UI/Views/Window.h"
#include "RefServer/DemoData.h"

#include <algorithm>

namespace {

using namespace clubtest::paths;

using refserver::ScriptedAnswer;


// Builds the one-element array the details request answers with, so a test can script any
// user_state: numbers known and unknown, or a string such as "1".
nlohmann::json details(const nlohmann::json& userState)
{
    return nlohmann::json::array({ { { "icon", "" }, { "name", "吉他社" }, { "member", 12 }, { "invitation", "8" },
                                     { "descriptions", "以琴会友" }, { "user_state", userState }, { "url", "http://h/club1.html" } } });
}

// Fixture for the club page: every page is pushed over a plain root screen after signing in, and
// posts are reached through postCell so rows below the fold can still be tapped.
class DetailClubTest : public clubtest::ClubTest {
protected:
    std::shared_ptr<DetailClubViewController> openClub(long long id = 1)
    {
        // Settling after showClub lets both the details load and the posts load answer before the
        // page is returned.
        auto page = showClub(id);
        settle();
        return page;
    }

    // The page on show with its loads under way.
    std::shared_ptr<DetailClubViewController> showClub(long long id = 1)
    {
        signIn();
        auto page = std::make_shared<DetailClubViewController>();
        page->id1 = id;
        page->tiezititle = "吉他社";
        // Pushed over a first screen, as the clubs home pushes it, so it can pop.
        showShell(std::make_shared<ui::ViewController>());
        navigation()->pushViewController(page, false);
        navigation()->finishPendingTransition();
        return page;
    }

    // True when the membership button has a TouchUpInside target; states such as pending or banned
    // show a title with no action.
    static bool hasAction(const DetailClubViewController& page)
    {
        return page.membershipButton()->hasActions(ui::ControlEvents::TouchUpInside);
    }

    std::shared_ptr<clubTableViewCell> postCell(DetailClubViewController& page, int row)
    {
        // Scrolling the row to the top and advancing the loop once builds its cell. The cast gives
        // null if the table returns a different kind of cell.
        const ui::IndexPath path = ui::IndexPath::forRow(row, DetailClubViewController::kPostSection);
        page.tableView()->scrollToRowAtIndexPath(path, ui::TableViewScrollPosition::Top, false);
        loop().advance(0);
        return std::dynamic_pointer_cast<clubTableViewCell>(page.tableView()->cellForRowAtIndexPath(path));
    }
};

// Without a script the demo club answers state 1, a member. The cases then script each state and
// open a new page for it: 0 and 7 offer the join action, 1 and the string "1" offer quit and the
// post button, and 2 to 5 show a title without action.
TEST_F(DetailClubTest, TheDetailsFillTheHeaderAndTheMembershipButton)
{
    auto page = openClub();
    const auto request = server().lastRequestTo(kDetailsPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->status, 200) << "the server accepted the sign over student_id, organization_id";
    EXPECT_EQ(request->field("organization_id"), "1");
    EXPECT_EQ(page->nameLabel()->text(), "吉他社");
    EXPECT_EQ(page->memberLabel()->text(), "社员 2");
    EXPECT_EQ(page->postCountLabel()->text(), "帖子 8");
    EXPECT_EQ(page->descriptions(), "以琴会友，每周三晚排练");
    EXPECT_EQ(page->membershipState(), 1);
    EXPECT_EQ(page->membershipButton()->currentTitle(), "退出社团");
    EXPECT_TRUE(page->postButton());

    const struct {
        nlohmann::json userState;
        std::string title;
        bool action;
        bool postButton;
    } cases[] = {
        { 0, "加入社团", true, false }, { 1, "退出社团", true, true }, { 2, "暂停中", false, false },
        { 3, "待审核", false, false },  { 4, "未通过", false, false }, { 5, "已封号", false, false },
        { 7, "加入社团", true, false }, { "1", "退出社团", true, true },
    };
    for (const auto& c : cases) {
        server().script(kDetailsPath, ScriptedAnswer::json(details(c.userState)));
        auto scripted = openClub();
        EXPECT_EQ(scripted->membershipButton()->currentTitle(), c.title) << c.userState;
        EXPECT_EQ(hasAction(*scripted), c.action) << c.userState;
        EXPECT_EQ(static_cast<bool>(scripted->postButton()), c.postButton) << c.userState;
    }
}

TEST_F(DetailClubTest, JoinAndQuit)
{
    // Starts as a non-member so the join button is on show; the join request sends state "0".
    server().script(kDetailsPath, ScriptedAnswer::json(details(0)));
    auto page = openClub();
    // A join answered with 7: no such state, so the button shows "已封号" and does nothing.
    server().script(kMembershipPath, ScriptedAnswer::json(nlohmann::json::array({ { { "state", 7 } } })));
    ASSERT_TRUE(tap("加入社团"));
    settle();
    auto join = server().lastRequestTo(kMembershipPath);
    EXPECT_EQ(join->status, 200);
    EXPECT_EQ(join->field("state"), "0");
    EXPECT_EQ(page->membershipButton()->currentTitle(), "已封号");
    EXPECT_FALSE(hasAction(*page));

    // A join answered with 1: a member at once, with the post button, the like and the comment.
    server().clearRequests();
    server().script(kDetailsPath, ScriptedAnswer::json(details(0)));
    page = openClub();
    ASSERT_TRUE(tap("加入社团"));
    settle();
    EXPECT_EQ(page->membershipButton()->currentTitle(), "退出社团");
    EXPECT_TRUE(page->postButton());
    auto cell = postCell(*page, 0);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(tapView(*cell->zanButton));
    settle();
    EXPECT_EQ(server().requestsTo(kPraisePath).size(), 1u);
    cell = postCell(*page, 0);
    ASSERT_TRUE(tapView(*cell->pinglunButton));
    EXPECT_FALSE(page->replyBar()->isHidden());
    EXPECT_TRUE(page->replyBar()->replyField->isFirstResponder());
    // Resigning the field lowers the keyboard so the later tap on the quit button is not hidden
    // behind it.
    page->replyBar()->replyField->resignFirstResponder();

    // "退出社团" sends one quit with state "1"; the demo server answers 0.
    server().clearRequests();
    // Scrolling back to the top brings the membership button in the header back into tap's reach.
    page->tableView()->setContentOffset({ 0, 0 });
    loop().advance(0);
    ASSERT_TRUE(tap("退出社团"));
    settle();
    const auto quits = server().requestsTo(kMembershipPath);
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0].field("state"), "1");
    // A quit answered with 0 shows the success alert, and confirming the alert pops the page.
    EXPECT_EQ(visibleAlert(), "提示|退出社团成功|确定");
    tapAlert("确定");
    navigation()->finishPendingTransition();
    EXPECT_NE(topController(), page) << "the page pops after the quit";
}

TEST_F(DetailClubTest, AQuitAnsweredWithAnotherStateChangesNothing)
{
    auto page = openClub();
    // Three answers other than state 0: an array holding state 2, an empty array, and an error
    // object. Each must leave no alert, the quit title and the page on top, so the button is
    // tapped again for each one.
    for (const auto& answer : { ScriptedAnswer::json(nlohmann::json::array({ { { "state", 2 } } })),
                                ScriptedAnswer::json(nlohmann::json::array()), ScriptedAnswer::json({ { "error", 1 } }) }) {
        server().script(kMembershipPath, answer);
        ASSERT_TRUE(tap("退出社团"));
        settle();
        EXPECT_EQ(visibleAlert(), "");
        EXPECT_EQ(page->membershipButton()->currentTitle(), "退出社团");
        EXPECT_EQ(topController(), page);
    }
}

// The demo club has 2 pinned and 6 normal posts. A kPostTieZi notice reloads them, and the counts
// staying at 2 and 6 shows the reload replaces the lists rather than appending to them.
TEST_F(DetailClubTest, PostsSplitIntoPinnedAndNormalOnceEachWithTheirHeights)
{
    auto page = openClub();
    ASSERT_EQ(page->pinnedPosts().size(), 2u);
    ASSERT_EQ(page->normalPosts().size(), 6u);
    foundation::NotificationCenter::defaultCenter().postNotification(kPostTieZi);
    settle();
    EXPECT_EQ(page->pinnedPosts().size(), 2u) << "loaded twice, each post once";
    EXPECT_EQ(page->normalPosts().size(), 6u);
    auto& table = *page->tableView();
    EXPECT_EQ(table.numberOfSections(), 3);
    EXPECT_EQ(table.numberOfRowsInSection(0), 1);
    EXPECT_EQ(table.numberOfRowsInSection(1), 2);
    EXPECT_EQ(table.numberOfRowsInSection(2), 6);
    // The row heights per section: 80 for the description row, 40 for a pinned row, and 180 or 275
    // for normal rows in this order. Footers are 0 under the description and 10 under each post
    // section.
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 80);
    EXPECT_EQ(table.rectForRowAtIndexPath(ui::IndexPath::forRow(0, 1)).height(), 40);
    std::vector<double> heights;
    for (int row = 0; row < 6; ++row)
        heights.push_back(table.rectForRowAtIndexPath(ui::IndexPath::forRow(row, 2)).height());
    EXPECT_EQ(heights, (std::vector<double> { 180, 275, 275, 275, 180, 180 }));
    EXPECT_EQ(page->heightForFooterInSection(table, 0), 0);
    EXPECT_EQ(page->heightForFooterInSection(table, 1), 10);
    EXPECT_EQ(page->heightForFooterInSection(table, 2), 10);

    // An error object in place of the posts array keeps both lists as they were.
    server().script(kPostsPath, ScriptedAnswer::json({ { "error", 1 } }));
    page->getClubPost();
    settle();
    EXPECT_EQ(page->normalPosts().size(), 6u) << "an object keeps both lists";
}

TEST_F(DetailClubTest, APostStoredWithBytesThatAreNotUtf8StillShows)
{
    // A row as the server stored it before it checked its fields.
    ASSERT_TRUE(server().data().run("UPDATE club_post SET content = ? WHERE id = 3", { std::string("新人\xFF") }));
    auto page = openClub();
    ASSERT_EQ(page->normalPosts().size(), 6u);
    const auto& posts = page->normalPosts();
    const auto post = std::find_if(posts.begin(), posts.end(), [](const ClubPostPtr& p) { return p->clubId == 3; });
    ASSERT_NE(post, posts.end());
    EXPECT_EQ((*post)->content, "新人\xEF\xBF\xBD"); // U+FFFD
}

TEST_F(DetailClubTest, APostOfManyLinesPreviewsItsFirstTwo)
{
    // Builds twelve newline-separated lines, "第1行" to "第12行", as post 3's content.
    std::string twelve = "第1行";
    for (int line = 2; line <= 12; ++line)
        twelve += "\n第" + std::to_string(line) + "行";
    ASSERT_TRUE(server().data().run("UPDATE club_post SET content = ? WHERE id = 3", { twelve }));
    auto page = openClub();
    const auto& posts = page->normalPosts();
    const auto post = std::find_if(posts.begin(), posts.end(), [](const ClubPostPtr& p) { return p->clubId == 3; });
    ASSERT_NE(post, posts.end());
    auto cell = postCell(*page, static_cast<int>(post - posts.begin()));
    ASSERT_TRUE(cell);
    // The label holds all twelve lines; only its drawing is cut to two. The single draw item,
    // fitted by the painter, must give 2 ellipsized lines inside the label's bounds.
    ASSERT_EQ(cell->contentLabel->text(), twelve);
    ui::DrawList drawn;
    cell->contentLabel->draw(drawn);
    ASSERT_EQ(drawn.items().size(), 1u);
    const auto fit = render::TextPainter().fit(std::get<ui::DrawText>(drawn.items()[0]));
    EXPECT_EQ(fit.lines, 2);
    EXPECT_TRUE(fit.ellipsized);
    EXPECT_FALSE(fit.linesLeftOut);
    EXPECT_GE(fit.logical.minY(), 0) << "no line cut by the label's top";
    EXPECT_LE(fit.logical.maxY(), cell->contentLabel->bounds().height()) << "nor by its bottom";

    // The preview paints as a label of its first two lines, the second ended by "…", would.
    const auto paintOf = [](ui::View& view) {
        auto surface = std::make_unique<render::Surface>(static_cast<int>(view.bounds().width() * 2),
                                                          static_cast<int>(view.bounds().height() * 2));
        render::Painter(2).paint(view, *surface);
        return surface;
    };
    auto firstTwo = ui::make<ui::Label>(cell->contentLabel->frame());
    firstTwo->setFont(cell->contentLabel->font());
    firstTwo->setTextColor(cell->contentLabel->textColor());
    firstTwo->setNumberOfLines(2);
    firstTwo->setText("第1行\n第2行\u2026");
    const auto shown = paintOf(*cell->contentLabel);
    const auto expected = paintOf(*firstTwo);
    // Pixels that differ from the reference must be zero, and the reference must have more than
    // 100 pixels that are not opaque white, so two blank paints cannot pass.
    int differing = 0;
    int inked = 0;
    for (int y = 0; y < shown->height(); ++y) {
        for (int x = 0; x < shown->width(); ++x) {
            differing += shown->pixel(x, y) != expected->pixel(x, y);
            inked += expected->pixel(x, y) != 0xFFFFFFFFu;
        }
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(differing, 0);
}

TEST_F(DetailClubTest, TheDescriptionShowsWhicheverReplyComesFirstAndOpensTheDetailsPage)
{
    // The details land after the posts, whose list already holds the description's row.
    const auto detailsHeld = server().scriptHeld(kDetailsPath, ScriptedAnswer::json(details(1)));
    auto page = showClub();
    ASSERT_TRUE(settleBesideHeld());
    ASSERT_FALSE(page->normalPosts().empty()) << "the posts are shown before the details come";
    server().releaseAnswers(detailsHeld);
    settle();
    EXPECT_EQ(page->descriptions(), "以琴会友");
    auto cell = page->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    ASSERT_TRUE(cell);
    bool shown = false;
    for (const auto& view : cell->contentView()->subviews())
        if (view->displayText() == "以琴会友")
            shown = true;
    EXPECT_TRUE(shown);
    // Tapping the description pushes the web page, named "社团详情", with the url from the details
    // answer.
    ASSERT_TRUE(tap("以琴会友"));
    navigation()->finishPendingTransition();
    auto web = std::dynamic_pointer_cast<KXHtmlViewController>(topController());
    ASSERT_TRUE(web);
    EXPECT_EQ(web->name, "社团详情");
    EXPECT_EQ(web->url, "http://h/club1.html");
}

TEST_F(DetailClubTest, ANonMemberMayNeitherLikeNorComment)
{
    // State 3: the like and the comment both show the join alert and send nothing. The comment
    // button still records its post, id 3, as the reply target before refusing.
    server().script(kDetailsPath, ScriptedAnswer::json(details(3)));
    auto page = openClub();
    auto cell = postCell(*page, 0);
    ASSERT_TRUE(cell);
    tapView(*cell->zanButton);
    EXPECT_EQ(visibleAlert(), "提示|请加入社团|确定");
    tapAlert("确定");
    tapView(*cell->pinglunButton);
    EXPECT_EQ(visibleAlert(), "提示|请加入社团|确定");
    tapAlert("确定");
    EXPECT_TRUE(page->replyBar()->isHidden());
    EXPECT_EQ(page->replyTarget(), 3) << "the comment button names its post first";
    settle();
    EXPECT_TRUE(server().requestsTo(kPraisePath).empty());
}

// The same post, id 4, is liked twice from row 1 with student_id 1024. The second answer shows the
// already-liked alert. Either answer reloads the posts exactly once, and row 1's praise reads 3
// afterwards.
TEST_F(DetailClubTest, BothKindsOfLikeReplyReloadThePosts)
{
    auto page = openClub();
    for (const bool likedBefore : { false, true }) {
        server().clearRequests();
        auto cell = postCell(*page, 1);
        ASSERT_TRUE(tapView(*cell->zanButton));
        settle();
        const auto like = server().lastRequestTo(kPraisePath);
        ASSERT_TRUE(like);
        EXPECT_EQ(like->field("post_bar_id"), "4");
        EXPECT_EQ(like->field("student_id"), "1024");
        EXPECT_EQ(visibleAlert(), likedBefore ? "提示|您已经点过赞了|确定" : "");
        if (likedBefore)
            tapAlert("确定");
        EXPECT_EQ(server().requestsTo(kPostsPath).size(), 1u);
        EXPECT_EQ(page->normalPosts()[1]->praise, 3);
    }
}

TEST_F(DetailClubTest, ReplyingFromTheList)
{
    auto page = openClub();
    auto cell = postCell(*page, 0);
    ASSERT_TRUE(tapView(*cell->pinglunButton));
    EXPECT_EQ(page->replyTarget(), 3);
    // An empty reply: message and pic are sent and signed empty.
    ASSERT_TRUE(tap(ClubReplyBar::kSendTitle));
    settle();
    auto reply = server().lastRequestTo(kReplyPath);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->field("post_bar_id"), "3");
    EXPECT_EQ(reply->field("message"), "");
    EXPECT_EQ(reply->field("pic"), "");
    EXPECT_TRUE(page->replyBar()->isHidden()) << "a reply object closes the bar";

    // Text, an emoticon and two finished uploads; a double tap sends once; success clears.
    cell = postCell(*page, 0);
    ASSERT_TRUE(tapView(*cell->pinglunButton));
    type("好听");
    page->smileButtonOperation();
    ASSERT_TRUE(page->emoticonPanel());
    // Emoticon "0" is appended to the field as "[0]".
    page->selectedFacialView("0");
    EXPECT_EQ(page->replyBar()->replyField->text(), "好听[0]");
    // Two small filled images are uploaded, and the names the upload keeps are joined with a comma
    // to form the pic field.
    page->pictureUpload().uploadPictures({ media::Image::filled({ 4, 4 }, 0xff0000ff), media::Image::filled({ 5, 4 }, 0xff00ff00) });
    settle();
    ASSERT_EQ(page->pictureUpload().pictures().size(), 2u);
    const std::string joined = page->pictureUpload().pictures()[0] + "," + page->pictureUpload().pictures()[1];
    server().clearRequests();
    // Delaying the answer by 0.2 seconds keeps the first send in flight while the second tap
    // arrives.
    server().script(kReplyPath, ScriptedAnswer::json({ { "error", 0 } }).after(0.2));
    page->sendMessage(*page->replyBar()->sendButton);
    page->sendMessage(*page->replyBar()->sendButton);
    settle();
    ASSERT_EQ(server().requestsTo(kReplyPath).size(), 1u) << "a second tap while sending sends nothing";
    reply = server().lastRequestTo(kReplyPath);
    EXPECT_EQ(reply->field("message"), "好听[0]");
    EXPECT_EQ(reply->field("pic"), joined);
    EXPECT_EQ(page->replyBar()->replyField->text(), "");
    EXPECT_TRUE(page->pictureUpload().pictures().empty());
    EXPECT_EQ(server().requestsTo(kPostsPath).size(), 1u) << "a saved reply reloads the posts";

    // A refused reply closes the bar and keeps the text.
    cell = postCell(*page, 0);
    ASSERT_TRUE(tapView(*cell->pinglunButton));
    type("再来");
    server().clearRequests();
    // An answer with error 3 closes the bar but keeps the typed text, and does not reload the
    // posts.
    server().script(kReplyPath, ScriptedAnswer::json({ { "error", 3 } }));
    ASSERT_TRUE(tap(ClubReplyBar::kSendTitle));
    settle();
    EXPECT_TRUE(page->replyBar()->isHidden());
    EXPECT_EQ(page->replyBar()->replyField->text(), "再来");
    EXPECT_TRUE(server().requestsTo(kPostsPath).empty());
}

TEST_F(DetailClubTest, PhotosPickedForAReplyGoOutWithIt)
{
    // The library holds two photos and one is picked. The name the upload records for it is what
    // the reply must send as pic, next to the typed text.
    fillPhotoLibrary(2);
    auto page = openClub();
    auto cell = postCell(*page, 0);
    ASSERT_TRUE(tapView(*cell->pinglunButton));
    type("看图");
    ASSERT_TRUE(tapPicture("moregn"));
    ASSERT_TRUE(tapPicture("photo"));
    ASSERT_TRUE(tap(ClubPictureUpload::kLocalPhoto));
    advance(ui::ViewController::kTransitionDuration);
    pickWithFinger({ 1 });
    ASSERT_EQ(ui::PhotoPicker::shown(), nullptr) << "the picker is dismissed";
    settle();
    ASSERT_EQ(page->pictureUpload().pictures().size(), 1u);
    const std::string picture = page->pictureUpload().pictures()[0];
    // The picker came and went over the page: the reply is still under way.
    EXPECT_FALSE(page->replyBar()->isHidden());
    EXPECT_FALSE(page->photoPanel()->isHidden());
    ASSERT_TRUE(tap(ClubReplyBar::kSendTitle));
    settle();
    const auto reply = server().lastRequestTo(kReplyPath);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->field("message"), "看图");
    EXPECT_EQ(reply->field("pic"), picture);
}

TEST_F(DetailClubTest, TwoEmoticonPanelsThenASendLeaveNone)
{
    auto page = openClub();
    auto cell = postCell(*page, 0);
    ASSERT_TRUE(tapView(*cell->pinglunButton));
    // A second emoticon press builds a new panel and removes the earlier one from the view tree.
    // On a 568 screen under a 64 bar the panel sits at y 318 and is 186 tall.
    page->smileButtonOperation();
    auto first = page->emoticonPanel();
    page->smileButtonOperation();
    EXPECT_NE(page->emoticonPanel(), first);
    EXPECT_FALSE(first->superview()) << "a new panel replaces the one before";
    EXPECT_EQ(page->emoticonPanel()->frame(), (ui::Rect { 0, 568 - 186 - 64, 320, 186 }));
    page->smileButtonOperation1();
    EXPECT_TRUE(page->emoticonPanel()->isHidden()) << "the panels exclude each other";
    page->smileButtonOperation();
    EXPECT_TRUE(page->photoPanel()->isHidden());
    EXPECT_FALSE(page->replyBar()->isHidden());
    // Sending with the emoticon panel open hides both panels and the bar once the answer settles.
    page->sendMessage(*page->replyBar()->sendButton);
    settle();
    EXPECT_TRUE(page->emoticonPanel()->isHidden());
    EXPECT_TRUE(page->photoPanel()->isHidden());
    EXPECT_TRUE(page->replyBar()->isHidden());
}

TEST_F(DetailClubTest, TheKeyboardMovesTheBarAndChangesTheFieldOnceForTheFirstAppearance)
{
    auto page = openClub();
    // Field height is 68 on the first appearance and for an unchanged later frame. A keyboard
    // growing from 216 to 252 shrinks it by 36 to 32, and shrinking back to 216 restores 68.
    const struct {
        const char* name;
        double begin;
        double end;
        double fieldHeight;
    } cases[] = {
        { "first appearance, unchanged 188", 188, 188, 40 + 28 },
        { "later, unchanged 188", 188, 188, 68 },
        { "216 to 252", 216, 252, 68 - 36 },
        { "252 to 216", 252, 216, 32 + 36 },
    };
    for (const auto& c : cases) {
        postKeyboard(c.begin, c.end);
        EXPECT_FALSE(page->replyBar()->isHidden()) << c.name;
        EXPECT_EQ(page->replyBar()->replyField->frame().height(), c.fieldHeight) << c.name;
        // The bar's top is 568 minus the keyboard's end height minus 108; for example, an end of
        // 252 puts it at 208.
        EXPECT_EQ(page->replyBar()->frame(), (ui::Rect { 0, 568 - c.end - 108, 320, 44 })) << c.name;
        // Each case ends by hiding the keyboard, which must hide the bar before the next case
        // shows it again.
        foundation::NotificationCenter::defaultCenter().postNotification(ui::Keyboard::kWillHideNotification);
        EXPECT_TRUE(page->replyBar()->isHidden()) << c.name;
    }
}

TEST_F(DetailClubTest, UnderAPushedScreenTheKeyboardIsNotThePagesButNewPostsStillReloadIt)
{
    auto page = openClub();
    // The composer is a plain screen, so the push only covers the page.
    ClubDestinations::setComposerFactory([](const ComposerRequest&) { return std::make_shared<ui::ViewController>(); });
    ASSERT_TRUE(tapView(*page->postButton()));
    navigation()->finishPendingTransition();
    ASSERT_NE(topController(), page);
    EXPECT_TRUE(page->replyBar()->isHidden());
    // With another screen on top, a keyboard notice must not reveal the page's reply bar.
    postKeyboard(216, 216);
    EXPECT_TRUE(page->replyBar()->isHidden());
    server().clearRequests();
    foundation::NotificationCenter::defaultCenter().postNotification(kPostTieZi);
    settle();
    // A kPostTieZi notice still reloads the posts of the covered page, without asking for the
    // details again.
    EXPECT_EQ(server().requestsTo(kPostsPath).size(), 1u);
    EXPECT_TRUE(server().requestsTo(kDetailsPath).empty()) << "the header is not reloaded";
}

TEST_F(DetailClubTest, APostRowOpensItsDetailAndThePostButtonTheComposer)
{
    auto page = openClub();
    std::vector<PostDetailRequest> details;
    std::vector<ComposerRequest> composers;
    // Both factories record the request they get and return a plain screen, so the test can read
    // what the page passed to them.
    ClubDestinations::setPostDetailFactory([&](const PostDetailRequest& r) {
        details.push_back(r);
        return std::make_shared<ui::ViewController>();
    });
    ClubDestinations::setComposerFactory([&](const ComposerRequest& r) {
        composers.push_back(r);
        return std::make_shared<ui::ViewController>();
    });
    // Selected directly: this post's row lies below the page's fold, where no finger reaches it unscrolled.
    page->didSelectRowAtIndexPath(*page->tableView(), ui::IndexPath::forRow(3, 2));
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].id1, 6);
    EXPECT_EQ(details[0].state, 1);
    EXPECT_EQ(details[0].name, "刘洋");
    EXPECT_EQ(details[0].tieizititle, "琴房一览");
    EXPECT_EQ(details[0].picArray.size(), 5u);
    EXPECT_EQ(details[0].praise, 4);
    navigation()->popToViewController(page, false);
    navigation()->finishPendingTransition();
    // After popping back, releaseClubPost asks for the composer with the club id 1 and the page's
    // tiezititle.
    page->releaseClubPost();
    ASSERT_EQ(composers.size(), 1u);
    EXPECT_EQ(composers[0].id1, 1);
    EXPECT_EQ(composers[0].titleName, "吉他社");
}

TEST_F(DetailClubTest, AnyPictureOfAPostOpensTheViewerAtTheFirst)
{
    auto page = openClub();
    auto cell = postCell(*page, 2);
    ASSERT_TRUE(cell);
    // Tapping the third picture of row 2 opens the viewer on the first window. Its strip is
    // centred (568/2 - 100 = 184), three pages wide, and starts at offset 0, on the first picture.
    ASSERT_TRUE(tapView(*cell->imageV3));
    auto viewer = page->pictureViewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->superview(), ui::Window::firstWindow());
    EXPECT_EQ(viewer->strip()->frame(), (ui::Rect { 0, 568 / 2 - 100, 320, 200 }));
    auto& strip = static_cast<ui::ScrollView&>(*viewer->strip());
    EXPECT_EQ(strip.contentOffset().x, 0);
    EXPECT_EQ(strip.contentSize().width, 320 * 3);
    ASSERT_TRUE(tapView(*viewer->strip()));
    EXPECT_FALSE(viewer->superview());
    EXPECT_FALSE(page->pictureViewer());

    // A click on row 0, a post without pictures, must not open the viewer.
    page->click(*cell->imageV1, ui::IndexPath::forRow(0, 2));
    EXPECT_FALSE(page->pictureViewer()) << "a post without pictures opens nothing";
}

} // namespace

TEST_F(DetailClubTest, OnAWiderScreenTheReplyBarAndItsPanelsSpanTheScreen)
{
    // The screen setting is changed before the page opens, so its layout is built for 375 by 667.
    foundation::Settings::set("SCREEN", "375x667@2");
    auto page = openClub();
    auto cell = postCell(*page, 0);
    ASSERT_TRUE(tapView(*cell->pinglunButton));
    EXPECT_EQ(page->replyBar()->frame().width(), 375);
    ASSERT_TRUE(tapPicture("smilebutton"));
    // The emoticon panel spans the full 375 width at 667 - 186 - 64 = 417. The photo panel then
    // appears at the same frame and height, and hides the emoticon panel.
    EXPECT_EQ(page->emoticonPanel()->frame(), (ui::Rect { 0, 667 - 186 - 64, 375, 186 }));
    ASSERT_TRUE(tapPicture("moregn"));
    EXPECT_EQ(page->photoPanel()->frame(), (ui::Rect { 0, 667 - 186 - 64, 375, 186 }));
    EXPECT_TRUE(page->emoticonPanel()->isHidden());
}

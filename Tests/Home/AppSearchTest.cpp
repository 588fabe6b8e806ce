// The app search: what is sent, and what each kind of reply shows.

#include "Tests/Home/AppStoreTest.h"

#include "Class/Home/AppStore/AppSearchViewController.h"

#include "Platform/UI/Views/Keyboard.h"

namespace {

using appstoretest::apps;
using appstoretest::AppStoreTest;
using appstoretest::pathOf;
using foundation::Json;
using refserver::ScriptedAnswer;

class AppSearchTest : public AppStoreTest {
protected:
    // Each test begins with the search screen already shown, on top of the base fixture's setup.
    void SetUp() override
    {
        AppStoreTest::SetUp();
        screen = show(std::make_shared<AppSearchViewController>());
    }

    void search(const std::string& text, std::optional<ScriptedAnswer> answer = std::nullopt)
    {
        // With no answer scripted, the reference server's own app data replies.
        if (answer)
            server().script(pathOf(appstore::kPlaySeek), *answer);
        screen->searchText->setText(text);
        // The search itself: once apps were found the bar button leaves instead.
        screen->cancelMessage();
        settle();
    }

    // Rows in the results table's only section.
    int rows() const { return screen->AppTableView->numberOfRowsInSection(0); }
    // The bar button's title. It reads "搜索" or "取消" depending on the last reply.
    std::string button() const { return screen->cancelbutton->currentTitle(); }

    std::shared_ptr<AppSearchViewController> screen;
};

TEST_F(AppSearchTest, TheScreenStartsEmptyWithTheSearchButton)
{
    EXPECT_EQ(screen->searchText->placeholder(), "请输入应用名称");
    EXPECT_EQ(button(), "搜索");
    EXPECT_TRUE(screen->NuView->isHidden());
    EXPECT_EQ(rows(), 0);
    settle();
    // Settled before counting, so that any request sent just by appearing would have been logged.
    EXPECT_EQ(requestCount(pathOf(appstore::kPlaySeek)), 0u);
}

TEST_F(AppSearchTest, TheNameGoesFormEncodedAsTyped)
{
    // The cases are an empty name, a name with '&', '=', a space and CJK text, and a plain CJK
    // name. Each is expected to reach the server unchanged once the form is decoded.
    for (const std::string& text : { std::string(), std::string("A&B=C 校园"), std::string("课程") }) {
        search(text);
        const auto request = server().lastRequestTo(pathOf(appstore::kPlaySeek));
        ASSERT_TRUE(request);
        EXPECT_EQ(request->field("name"), text);
        EXPECT_TRUE(request->hasField("name"));
        EXPECT_EQ(request->status, 200);
    }
    const auto sent = server().requestsTo(pathOf(appstore::kPlaySeek));
    ASSERT_EQ(sent.size(), 3u);
    // The name is the first form field and goes first in the body, with '&' escaped as %26 and '='
    // as %3D. That keeps the field from splitting into extra fields.
    EXPECT_EQ(sent[1].fields.front(), (std::pair<std::string, std::string> { "name", "A&B=C 校园" }));
    EXPECT_EQ(sent[1].body.rfind("name=A%26B%3DC", 0), 0u) << sent[1].body;
    EXPECT_NE(sent[1].body.find("%E6%A0%A1%E5%9B%AD"), std::string::npos) << sent[1].body;
    // An empty name is still sent, as a bare "name=" directly before the timestamp.
    EXPECT_EQ(sent[0].body.rfind("name=&timestamp=", 0), 0u) << sent[0].body;
}

TEST_F(AppSearchTest, AnObjectShowsThePanelAndKeepsTheSearchButton)
{
    // An error object is how the server answers a search that finds nothing.
    server().script(pathOf(appstore::kPlaySeek), ScriptedAnswer::json({ { "error", 1 } }));
    tapView(screen->cancelbutton.get());
    settle();
    EXPECT_FALSE(screen->NuView->isHidden());
    EXPECT_TRUE(screen->AppTableView->isHidden());
    EXPECT_EQ(button(), "搜索");
    EXPECT_EQ(hudsOn(*screen->view()), 0u);
    EXPECT_FALSE(ui::AlertView::visible());
    // The button still searches.
    tapView(screen->cancelbutton.get());
    settle();
    // Two requests: the button kept its searching role after a reply that found nothing.
    EXPECT_EQ(requestCount(pathOf(appstore::kPlaySeek)), 2u);
}

TEST_F(AppSearchTest, FoundAppsTurnTheButtonIntoLeaveForGood)
{
    // One app found: the table shows, the panel hides and the button's title turns to "取消".
    search("课程", ScriptedAnswer::json(apps({ 5 })));
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(screen->NuView->isHidden());
    EXPECT_FALSE(screen->AppTableView->isHidden());
    EXPECT_EQ(button(), "取消");

    // A later object reply reads "搜索" again, but the button still leaves.
    // Searched directly: the only button that searches now leaves instead.
    server().script(pathOf(appstore::kPlaySeek), ScriptedAnswer::json({ { "error", 1 } }));
    screen->cancelMessage();
    settle();
    EXPECT_EQ(button(), "搜索");
    // The title and the role are kept apart: the title reads "搜索" again, yet buttonLeaves is still
    // true.
    EXPECT_TRUE(screen->buttonLeaves());

    const auto sent = requestCount(pathOf(appstore::kPlaySeek));
    tapView(screen->cancelbutton.get());
    navigation->finishPendingTransition();
    settle();
    // Tapping the button now pops the screen, so the request count stays where it was.
    EXPECT_EQ(requestCount(pathOf(appstore::kPlaySeek)), sent) << "leaving sends no search";
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(AppSearchTest, AnObjectAnsweringTheLaterOfTwoSearchesMakesTheButtonReadSearch)
{
    // Two taps before any answer: one search finds an app, the other, answered
    // last, finds nothing.
    server().script(pathOf(appstore::kPlaySeek), ScriptedAnswer::json(apps({ 5 })));
    // The second scripted answer is held back. Both requests are sent, but only the first can be
    // answered until it is released.
    const auto last = server().scriptHeld(pathOf(appstore::kPlaySeek), ScriptedAnswer::json({ { "error", 1 } }));
    screen->searchText->setText("课程");
    ASSERT_TRUE(tap("搜索"));
    ASSERT_TRUE(tap("搜索"));
    // Settles everything except the held answer, so the reply that finds an app is the first one
    // on screen.
    ASSERT_TRUE(settleBesideHeld());
    ASSERT_TRUE(screen->NuView->isHidden()) << "the search that finds an app is shown first";
    // Releases the error object. It arrives after the found app, and the expectations below
    // require the later reply to decide the panel, the table and the title.
    server().releaseAnswers(last);
    settle();
    ASSERT_EQ(requestCount(pathOf(appstore::kPlaySeek)), 2u);
    EXPECT_FALSE(screen->NuView->isHidden());
    EXPECT_TRUE(screen->AppTableView->isHidden());
    EXPECT_EQ(button(), "搜索");
    EXPECT_EQ(hudsOn(*screen->view()), 0u);
}

TEST_F(AppSearchTest, AnEmptyListShowsAnEmptyTableAndChangesNeitherPanelNorButton)
{
    search("x", ScriptedAnswer::json({ { "error", 1 } }));
    ASSERT_FALSE(screen->NuView->isHidden());
    // An empty list after an error object leaves the panel showing and the title unchanged, with
    // zero rows.
    search("y", ScriptedAnswer::json(Json::array()));
    EXPECT_EQ(rows(), 0);
    EXPECT_FALSE(screen->NuView->isHidden());
    EXPECT_EQ(button(), "搜索");
}

TEST_F(AppSearchTest, NoReplyEmptiesTheRowsAndAFailureOnlyEndsTheWaiting)
{
    search("a", ScriptedAnswer::json(apps({ 1, 2 })));
    ASSERT_EQ(rows(), 2);
    // A 500 reply keeps the two earlier rows and only clears the waiting HUD.
    search("a", ScriptedAnswer::withStatus(500));
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(hudsOn(*screen->view()), 0u);
    // A reply with no body clears both the table and the backing array, and shows no alert.
    search("a", ScriptedAnswer::empty());
    EXPECT_EQ(rows(), 0);
    EXPECT_TRUE(screen->array.empty());
    EXPECT_EQ(hudsOn(*screen->view()), 0u);
    EXPECT_FALSE(ui::AlertView::visible());
}

TEST_F(AppSearchTest, ReturnClosesTheKeyboardAndSendsNothing)
{
    ASSERT_TRUE(screen->searchText->becomeFirstResponder());
    screen->searchText->insertText("课程");
    // Return only resigns the keyboard. No search request is logged after settling.
    screen->searchText->returnKey();
    settle();
    EXPECT_FALSE(screen->searchText->isFirstResponder());
    EXPECT_EQ(requestCount(pathOf(appstore::kPlaySeek)), 0u);
}

TEST_F(AppSearchTest, ARowAndItsDownloadButtonOpenTheSameLinkAndRecordNothing)
{
    search("a", ScriptedAnswer::json(apps({ 8 })));
    // Pressed directly: the first row lies under the bar in this layout.
    screen->AppTableView->delegate()->didSelectRowAtIndexPath(*screen->AppTableView, ui::IndexPath::forRow(0, 0));
    auto cell = cellAt(*screen->AppTableView, 0);
    ASSERT_TRUE(cell);
    // The download button is pressed through its control event, just as a touch would press it.
    downloadButtonOf(*cell)->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside);
    // The row selection and the download button each open the same link once, so two entries, and
    // neither records a click event.
    EXPECT_EQ(opened(), (std::vector<std::string> { linkFor("98"), linkFor("98") }));
    EXPECT_TRUE(clickEvents().empty());
    // The stars sit at x 80, y 40, 75 by 15, beside the logo and below the name.
    EXPECT_EQ(AppRow::starsOf(*cell)->frame(), (ui::Rect { 80, 40, 75, 15 }));
}

TEST_F(AppSearchTest, TheDemoServerFindsAppsByPartOfTheirName)
{
    search("校园");
    EXPECT_GT(rows(), 1);
    // Every app found contains the typed text somewhere in its name, not only at the start.
    for (const auto& app : screen->array)
        EXPECT_NE(app->name.find("校园"), std::string::npos) << app->name;
    search("没有这种应用");
    // A name matching no app shows the no-result panel.
    EXPECT_FALSE(screen->NuView->isHidden());
}

} // namespace

// The club search against the demo clubs: the screen's states, the hot-name
// reply, bubbles, the search replies and a result's club page.

#include "Tests/Club/ClubTest.h"
#include "Tests/Club/ScriptedRandom.h"

#include "Class/Club/Search/ClubSearchViewController.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using namespace clubtest::paths;

using refserver::ScriptedAnswer;


// Every test starts signed in, with the screen built from clubtest::scriptedRandom().
class ClubSearchTest : public clubtest::ClubTest {
protected:
    std::shared_ptr<ClubSearchViewController> openSearch()
    {
        signIn();
        return open<ClubSearchViewController>(clubtest::scriptedRandom());
    }

    // The result names in clubArr order, which is what the search tests compare.
    static std::vector<std::string> names(const ClubSearchViewController& screen)
    {
        std::vector<std::string> found;
        for (const auto& result : screen.clubArr)
            found.push_back(result->name);
        return found;
    }

    // Begins editing by tapping the field's placeholder, then types the text, "吉他" by default.
    void typeSearch(const std::string& text = "吉他")
    {
        tap(ClubSearchViewController::kPlaceholder);
        type(text);
    }

    // Taps the search picture, then settles so that the reply is shown before the test goes on.
    void search()
    {
        ASSERT_TRUE(tapPicture("ic_menu_search"));
        settle();
    }
};

// Opening the screen must send one seek request whose name field is present but empty. hasField
// tells an empty field from a missing one.
TEST_F(ClubSearchTest, TheHotNamesAreAskedWithAnEmptyNameAndFillThePad)
{
    auto screen = openSearch();
    const auto request = server().lastRequestTo(kSeekPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->status, 200) << "the server accepted the sign over the empty name";
    EXPECT_EQ(request->field("name"), "");
    EXPECT_TRUE(request->hasField("name"));
    // Twelve hot names arrive but the pad shows ten bubbles. The pad starts 107 down and is 113
    // shorter than the view.
    EXPECT_EQ(screen->nameArr.size(), 12u);
    ASSERT_TRUE(screen->popKeyWordsView);
    EXPECT_EQ(screen->popKeyWordsView->frame(),
              (ui::Rect { 0, 107, screen->view()->bounds().width(), screen->view()->bounds().height() - 113 }));
    EXPECT_EQ(screen->popKeyWordsView->bubbles().size(), 10u);
    EXPECT_EQ(screen->popKeyWordsView->bubbles()[0]->currentTitle(), "吉他社");
    EXPECT_TRUE(screen->nameView->isHidden());
    EXPECT_EQ(screen->view()->subviews().back(), screen->popKeyWordsView) << "the pad lies over the list";
}

// The steps run in order on one screen. Each step acts first, then checks which of the two
// buttons, the list and the pad show.
TEST_F(ClubSearchTest, TheScreenStatesFollowTheFieldTheButtonsAndTheReturnKey)
{
    auto screen = openSearch();
    struct State {
        bool searchButton;
        bool cancelButton;
        bool list;
        bool pad;
    };
    const auto expectState = [&](const char* step, State state) {
        EXPECT_EQ(!screen->button->isHidden(), state.searchButton) << step;
        EXPECT_EQ(!screen->button1->isHidden(), state.cancelButton) << step;
        EXPECT_EQ(!screen->clubTableView->isHidden(), state.list) << step;
        EXPECT_EQ(!screen->popKeyWordsView->isHidden(), state.pad) << step;
    };
    const struct {
        const char* step;
        std::function<void()> act;
        State state;
    } steps[] = {
        { "loaded", [] {}, { true, false, true, true } },
        { "the field begins editing", [&] { tap(ClubSearchViewController::kPlaceholder); }, { true, false, true, false } },
        { "return with an empty field", [&] { pressReturn(); }, { true, false, false, true } },
        { "typing", [&] { tap(ClubSearchViewController::kPlaceholder); type("吉他"); }, { true, false, true, false } },
        { "return with text", [&] { pressReturn(); }, { true, false, true, false } },
        { "the search button", [&] { search(); }, { false, true, true, false } },
        { "the cancel button", [&] { tap(ClubSearchViewController::kCancelTitle); }, { true, false, false, true } },
    };
    for (const auto& s : steps) {
        s.act();
        expectState(s.step, s.state);
    }
    EXPECT_FALSE(screen->searchText->isFirstResponder()) << "return and the search button hide the keyboard";
    // Two seek requests are expected: the hot names when the screen opens, and the one
    // search-button search.
    const auto searches = server().requestsTo(kSeekPath);
    ASSERT_EQ(searches.size(), 2u) << "return sends nothing; the search button sends once";
    EXPECT_EQ(searches[1].field("name"), "吉他");
    EXPECT_EQ(searches[1].status, 200);
    EXPECT_EQ(names(*screen), (std::vector<std::string> { "吉他社" }));
}

// An object in place of the hot-name list leaves no pad at all. nameView shows and the list hides.
TEST_F(ClubSearchTest, AnObjectForTheHotNamesShowsNoClubsAndNoPad)
{
    server().script(kSeekPath, ScriptedAnswer::json({ { "error", 1 } }));
    auto screen = openSearch();
    EXPECT_FALSE(screen->popKeyWordsView);
    EXPECT_FALSE(screen->nameView->isHidden());
    EXPECT_TRUE(screen->clubTableView->isHidden());
    EXPECT_TRUE(screen->nameArr.empty());
    // The screen's own controls still work without a pad.
    tap(ClubSearchViewController::kPlaceholder);
    pressReturn();
    search();
    tap(ClubSearchViewController::kCancelTitle);
}

// A bubble only fills the field: the request count stays at 1, the hot names. The search that
// follows sends the bubble's text.
TEST_F(ClubSearchTest, ABubbleFillsTheFieldAndSendsNothing)
{
    auto screen = openSearch();
    ASSERT_TRUE(tap("篮球社"));
    settle();
    EXPECT_EQ(screen->searchText->text(), "篮球社");
    EXPECT_EQ(server().requestsTo(kSeekPath).size(), 1u);
    search();
    EXPECT_EQ(server().lastRequestTo(kSeekPath)->field("name"), "篮球社");
    EXPECT_EQ(names(*screen), (std::vector<std::string> { "篮球社" }));
}

// The cases run in turn on one screen, cancelling after each. The object, the empty body and the
// 500 all keep the previous result. Only an empty list clears it. The empty body also raises the
// timeout alert, which is dismissed with "确定".
TEST_F(ClubSearchTest, AnEmptyListEmptiesTheResultsAnObjectKeepsThem)
{
    auto screen = openSearch();
    typeSearch();
    const struct {
        const char* name;
        std::optional<ScriptedAnswer> answer;
        std::vector<std::string> results;
        std::string alert;
    } cases[] = {
        { "the demo search", std::nullopt, { "吉他社" }, "" },
        { "an object", ScriptedAnswer::json({ { "error", 1 } }), { "吉他社" }, "" },
        { "no reply body", ScriptedAnswer::empty(), { "吉他社" }, testsupport::kServerTimeoutAlert },
        { "a failure", ScriptedAnswer::withStatus(500), { "吉他社" }, "" },
        { "an empty list", ScriptedAnswer::json(nlohmann::json::array()), {}, "" },
    };
    for (const auto& c : cases) {
        if (c.answer)
            server().script(kSeekPath, *c.answer);
        search();
        EXPECT_EQ(names(*screen), c.results) << c.name;
        EXPECT_EQ(screen->clubTableView->numberOfRowsInSection(0), static_cast<int>(c.results.size())) << c.name;
        EXPECT_EQ(visibleAlert(), c.alert) << c.name;
        if (!c.alert.empty())
            tapAlert("确定");
        tap(ClubSearchViewController::kCancelTitle);
    }
}

TEST_F(ClubSearchTest, TheLastResultOfALongListScrollsIntoSight)
{
    // Twenty clubs with ids 101 to 120, enough to run past the screen.
    auto clubs = nlohmann::json::array();
    for (int i = 1; i <= 20; ++i)
        clubs.push_back({ { "id", 100 + i }, { "name", "测试社团" + std::to_string(i) }, { "descriptions", "描述" } });
    auto screen = openSearch();
    server().script(kSeekPath, ScriptedAnswer::json(clubs));
    typeSearch("测试");
    search();
    ASSERT_EQ(screen->clubTableView->numberOfRowsInSection(0), 20);
    const auto& list = *screen->clubTableView;
    EXPECT_EQ(list.frame().maxY(), screen->view()->bounds().height()) << "the list ends at the bottom of the view";
    screen->clubTableView->scrollToRowAtIndexPath(ui::IndexPath::forRow(19, 0), ui::TableViewScrollPosition::Bottom, false);
    loop().advance(0);
    // The last row's rect in window coordinates, after it has been scrolled to the bottom without
    // animation.
    const ui::Rect last = list.convertRectToView(list.rectForRowAtIndexPath(ui::IndexPath::forRow(19, 0)), nullptr);
    EXPECT_LE(last.maxY(), window().bounds().height()) << "the last result shows whole on the screen";
    ASSERT_TRUE(tap("测试社团20"));
}

TEST_F(ClubSearchTest, AStaleSearchReplyIsDropped)
{
    auto screen = openSearch();
    typeSearch();
    // The first search's reply lands only once the second one's has been shown.
    const auto stale = server().scriptHeld(kSeekPath, ScriptedAnswer::json(nlohmann::json::parse(R"([{"id":99,"name":"迟到社"}])")));
    ASSERT_TRUE(tapPicture("ic_menu_search"));
    ASSERT_TRUE(testsupport::runUntil([&] { return server().answersWaiting(stale) == 1; }));
    // Cancel, then a second search, while the first reply is still held.
    tap(ClubSearchViewController::kCancelTitle);
    ASSERT_TRUE(tapPicture("ic_menu_search"));
    // The screen may give up on the first search: the state to wait for is the second one's result shown.
    ASSERT_TRUE(testsupport::runUntil([&] { return names(*screen) == std::vector<std::string> { "吉他社" }; }))
        << "the second search's result is shown while the first one's reply waits";
    EXPECT_EQ(server().answersWaiting(stale), 1u);
    // The hot names, the first search (whose answer is held), the second.
    const auto firstSearch = [&] { return server().requestsTo(kSeekPath).at(1); };
    ASSERT_EQ(server().requestsTo(kSeekPath).size(), 3u);
    // Status 0 means the request has not been answered yet.
    EXPECT_EQ(firstSearch().status, 0) << "the stale reply waits";
    server().releaseAnswers(stale);
    // The screen may have given the first search up: settle() does not wait for its reply.
    EXPECT_TRUE(testsupport::waitUntil([&] { return firstSearch().status == 200; })) << "the stale reply was sent";
    settle();
    // The late 迟到社 reply must leave the second search's result unchanged.
    EXPECT_EQ(names(*screen), (std::vector<std::string> { "吉他社" }));
}

// The row is tapped by its club's description. The page is asked for with id 1 and with neither a
// post title nor a type.
TEST_F(ClubSearchTest, AResultOpensItsClubPageWithItsIdOnly)
{
    auto opened = recordClubPages();
    auto screen = openSearch();
    typeSearch();
    search();
    ASSERT_TRUE(tap("以琴会友，每周三晚排练"));
    ASSERT_EQ(opened->size(), 1u);
    EXPECT_EQ(opened->at(0).id1, 1);
    EXPECT_FALSE(opened->at(0).tiezititle);
    EXPECT_FALSE(opened->at(0).type);
    EXPECT_EQ(screen->heightForRowAtIndexPath(*screen->clubTableView, ui::IndexPath::forRow(0, 0)), 50);
}

} // namespace

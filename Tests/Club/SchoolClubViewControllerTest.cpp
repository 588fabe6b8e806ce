// The clubs home against the demo clubs: the segments and their requests,
// what each list reply does to the grid, the profile notification, a stale
// reply, the banner and the club taps, and the home tile that opens it.

#include "Tests/Club/ClubTest.h"

#include "Class/Club/Posts/DetailClubViewController.h"
#include "Class/Club/ClubsHome/SchoolClubViewController.h"

#include "Class/Home/HomeScreen/HomeViewController.h"
#include "Class/Home/HomeScreen/HomeDestinations.h"

#include "Class/Core/Requests/ApiRequest.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/Shell/NotificationNames.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using namespace clubtest::paths;

using refserver::ScriptedAnswer;


// Adds three helpers to the club fixture: a signed-in clubs screen, a copy of its id list, and a
// JSON club list of any length.
class SchoolClubTest : public clubtest::ClubTest {
protected:
    // Signs in before the screen is opened, so every test starts from the load a signed-in user
    // gets.
    std::shared_ptr<SchoolClubViewController> openClubs()
    {
        signIn();
        return open<SchoolClubViewController>();
    }

    // Returns idArray by value, so a runUntil predicate can compare it with a vector literal.
    static std::vector<long long> ids(const SchoolClubViewController& screen) { return screen.idArray; }

    // Builds count clubs with ids 101 upward, sent as strings. For example, clubs(3) gives ids
    // "101", "102" and "103" with names 社团1 to 社团3. The string ids are what let a later test check
    // that the screen parses ids from text.
    static nlohmann::json clubs(int count)
    {
        auto list = nlohmann::json::array();
        for (int i = 1; i <= count; ++i)
            list.push_back({ { "id", std::to_string(100 + i) }, { "icon", "" }, { "name", "社团" + std::to_string(i) },
                             { "school_name", "学校" } });
        return list;
    }
};

// Taps each segment in turn. For each one it checks the request path, the type field, the values
// the action signs, the school or student field, and the ids the demo server's reply puts in
// idArray. The last case returns to 本校社团, the segment that was loaded at open.
TEST_F(SchoolClubTest, EachSegmentSendsItsListRequestSignedAsTheServerChecks)
{
    auto screen = openClubs();
    const struct {
        const char* title;
        std::string path;
        std::string type;
        std::vector<std::string> signedValues;
        std::vector<long long> ids;
    } cases[] = {
        { "校外社团", kListPath, "2", { "2", "1" }, { 9, 10, 11 } },
        { "最热社团", kListPath, "3", { "3", "1" }, { 3, 1, 2, 7, 4, 5 } },
        { "我的社团", kMyListPath, "4", { "1024" }, { 1, 4 } },
        { "本校社团", kListPath, "1", { "1", "1" }, { 1, 2, 3, 4, 5, 6, 7, 8 } },
    };
    // Before any tap, opening the screen has already asked for type 1.
    EXPECT_EQ(server().lastRequestTo(kListPath)->field("type"), "1") << "segment 0 is asked for at load";
    for (const auto& c : cases) {
        // Clearing before each tap makes the count below cover only that tap's request.
        server().clearRequests();
        ASSERT_TRUE(tap(c.title));
        settle();
        EXPECT_EQ(screen->segmentController->titleForSegmentAtIndex(screen->segmentController->selectedSegmentIndex()), c.title);
        // Exactly one request per tap; a second would mean the segment change loaded twice.
        ASSERT_EQ(server().requestsTo(c.path).size(), 1u) << c.title;
        const auto request = *server().lastRequestTo(c.path);
        EXPECT_EQ(request.status, 200) << c.title << ": the server accepted the sign";
        EXPECT_EQ(request.field("type"), c.type) << c.title;
        const int segment = screen->segmentController->selectedSegmentIndex();
        // The list segments sign their type and then "1", the same value as their school_id field.
        // 我的社团 signs only the student id 1024.
        EXPECT_EQ(ApiRequest::signedValues(SchoolClubViewController::listAction(segment)), c.signedValues) << c.title;
        // 我的社团 goes to its own path and is identified by student_id, with no school_id.
        if (c.path == kMyListPath) {
            EXPECT_EQ(request.field("student_id"), "1024");
            EXPECT_FALSE(request.hasField("school_id"));
        } else {
            EXPECT_EQ(request.field("school_id"), "1");
        }
        EXPECT_EQ(ids(*screen), c.ids) << c.title;
    }
}

// Each case scripts the next list reply, then posts the profile notification to make the screen
// ask again. The cases run in order, and each starts from the state the one before it left.
TEST_F(SchoolClubTest, ListRepliesFillTheGridOrShowTheEmptyState)
{
    auto screen = openClubs();
    // The demo server's 本校社团 list at load has eight clubs; that is the grid's starting state.
    ASSERT_EQ(screen->comArray.size(), 8u);
    // clubs is the count left in comArray and idArray. rows is the number of grid rows at three
    // clubs to a row, so both 8 and 7 give 3. emptyState is whether NuView shows in place of the
    // table.
    const struct {
        const char* name;
        ScriptedAnswer answer;
        size_t clubs;
        bool emptyState;
        int rows;
        std::string alert;
    } cases[] = {
        { "an object keeps the lists", ScriptedAnswer::json({ { "error", 1 } }), 8, true, 3, "" },
        { "an empty list", ScriptedAnswer::json(nlohmann::json::array()), 0, false, 0, "" },
        { "seven clubs", ScriptedAnswer::json(clubs(7)), 7, false, 3, "" },
        { "no reply body", ScriptedAnswer::empty(), 7, false, 3, testsupport::kServerTimeoutAlert },
        { "a failure", ScriptedAnswer::withStatus(500), 7, false, 3, "" },
    };
    for (const auto& c : cases) {
        // The profile notification asks for the selected segment's list again.
        server().script(kListPath, c.answer);
        foundation::NotificationCenter::defaultCenter().postNotification(kMyNotificationCenter);
        settle();
        EXPECT_EQ(screen->comArray.size(), c.clubs) << c.name;
        EXPECT_EQ(screen->idArray.size(), c.clubs) << c.name;
        EXPECT_EQ(screen->NuView->isHidden(), !c.emptyState) << c.name;
        EXPECT_EQ(screen->communityTableview->isHidden(), c.emptyState) << c.name;
        EXPECT_EQ(screen->communityTableview->numberOfRowsInSection(0), c.rows) << c.name;
        // An object reply keeps the eight clubs but shows the empty state. A reply with no body,
        // or with status 500, leaves the previous seven in place, and only the bodiless one raises
        // the timeout alert.
        EXPECT_EQ(visibleAlert(), c.alert) << c.name;
        // The alert is dismissed so that it does not carry into the next case's visibleAlert.
        if (!c.alert.empty())
            tapAlert("确定");
    }
}

// Seven clubs make three rows, ceil(7/3). The third row holds only the club at index 6.
TEST_F(SchoolClubTest, SevenClubsGiveThreeRowsTheLastWithTwoHiddenSlots)
{
    server().script(kListPath, ScriptedAnswer::json(clubs(7)));
    auto screen = openClubs();
    ASSERT_EQ(screen->communityTableview->numberOfRowsInSection(0), 3);
    EXPECT_EQ(screen->idArray, (std::vector<long long> { 101, 102, 103, 104, 105, 106, 107 })) << "ids read from text";
    // Asks the data source directly for row 2's cell instead of reading the table's visible cells.
    auto cell = screen->cellForRowAtIndexPath(*screen->communityTableview, ui::IndexPath::forRow(2, 0));
    std::vector<ui::ViewPtr> slots;
    // Only button subviews count as slots. This row's cell carries three of them, with the unused
    // ones hidden.
    for (const auto& view : cell->contentView()->subviews())
        if (std::dynamic_pointer_cast<ui::Button>(view))
            slots.push_back(view);
    ASSERT_EQ(slots.size(), 3u);
    // Slot width is the view width less 40 (a 10 margin on each side plus two gaps of 10), split
    // three ways. A 320-wide view gives 280/3 ≈ 93.33.
    const double width = (screen->view()->bounds().width() - 40) / 3;
    EXPECT_EQ(slots[0]->frame(), (ui::Rect { 10, 5, width, 100 }));
    // Slot n starts at 10 + n × (width + 10).
    EXPECT_EQ(slots[2]->frame(), (ui::Rect { 10 + 2 * (width + 10), 5, width, 100 }));
    EXPECT_FALSE(slots[0]->isHidden());
    // The tag is the club's index in the list: 6 for the seventh club, which is row 2 × 3 + slot
    // 0.
    EXPECT_EQ(slots[0]->tag(), 6);
    EXPECT_TRUE(slots[1]->isHidden());
    EXPECT_TRUE(slots[2]->isHidden());
    // A row is 110 high: the 100-high slot at y 5, plus 5 below it.
    EXPECT_EQ(screen->heightForRowAtIndexPath(*screen->communityTableview, ui::IndexPath::forRow(0, 0)), 110);
}

// After moving to a segment, one notification sends exactly one list request, to that segment's
// path with its type, plus one banner request.
TEST_F(SchoolClubTest, TheProfileNotificationReloadsTheSelectedSegmentAndTheBanner)
{
    auto screen = openClubs();
    for (const auto& [title, path, type] : { std::tuple { "我的社团", kMyListPath, "4" }, std::tuple { "校外社团", kListPath, "2" } }) {
        ASSERT_TRUE(tap(title));
        settle();
        server().clearRequests();
        foundation::NotificationCenter::defaultCenter().postNotification(kMyNotificationCenter);
        settle();
        // Summing both paths catches a stray request to the other list path.
        EXPECT_EQ(server().requestsTo(kListPath).size() + server().requestsTo(kMyListPath).size(), 1u) << title;
        ASSERT_EQ(server().requestsTo(path).size(), 1u) << title;
        EXPECT_EQ(server().lastRequestTo(path)->field("type"), type) << title;
        EXPECT_EQ(server().requestsTo(kBannerPath).size(), 1u) << title;
    }
}

// Holds the 校外社团 reply on the server, switches to 我的社团, then releases the held reply. The late
// reply must leave 我的社团's two clubs in place.
TEST_F(SchoolClubTest, AReplyToAnOlderSegmentIsDropped)
{
    auto screen = openClubs();
    // The reply to 校外社团 lands only once 我的社团's own has been shown.
    const auto older = server().scriptHeld(kListPath, ScriptedAnswer::json(clubs(2)));
    ASSERT_TRUE(tap("校外社团"));
    // Waits until the request has reached the server and is being held, so the next tap happens
    // while it is still in flight.
    ASSERT_TRUE(testsupport::runUntil([&] { return server().answersWaiting(older) == 1; }));
    ASSERT_TRUE(tap("我的社团"));
    // The screen may give up on the older request: the state to wait for is the newer list shown.
    ASSERT_TRUE(testsupport::runUntil([&] { return ids(*screen) == std::vector<long long> { 1, 4 }; }))
        << "我的社团's clubs are shown while the older reply waits";
    EXPECT_EQ(server().answersWaiting(older), 1u);
    const auto olderRequest = [&] { return *server().lastRequestTo(kListPath); };
    ASSERT_EQ(olderRequest().field("type"), "2");
    // The status stays 0 while the answer is held.
    EXPECT_EQ(olderRequest().status, 0) << "the older segment's reply waits";
    server().releaseAnswers(older);
    // The screen may have given the older request up: settle() does not wait for its reply.
    EXPECT_TRUE(testsupport::waitUntil([&] { return olderRequest().status == 200; })) << "the older segment's reply was sent";
    settle();
    // clubs(2) would give ids 101 and 102. The list still being 1 and 4, with 吉他社 first, shows the
    // late reply was ignored.
    EXPECT_EQ(ids(*screen), (std::vector<long long> { 1, 4 }));
    EXPECT_EQ(screen->comArray.size(), 2u);
    EXPECT_EQ(screen->comArray[0]->name, "吉他社");
}

// Scrolls the banner to page 2, taps it, and expects the third item's page. It then empties the
// banner and expects a tap to push nothing.
TEST_F(SchoolClubTest, ABannerTapOpensTheItemShownAndAnEmptyBannerTakesNoTap)
{
    auto screen = openClubs();
    ASSERT_EQ(screen->_bannerImagesName.size(), 3u);
    // Two timer steps move the banner from page 0 to page 2. advance(1) runs the clock a second
    // before curPage is read.
    screen->_topScrollView->timerScrollImage();
    screen->_topScrollView->timerScrollImage();
    advance(1);
    ASSERT_EQ(screen->_topScrollView->curPage(), 2);
    ASSERT_TRUE(tapView(*screen->_topScrollView));
    navigation()->finishPendingTransition();
    auto page = std::dynamic_pointer_cast<KXHtmlViewController>(topController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "内容");
    // The pushed page's url is the one from the banner item at the page shown, not from the first
    // item.
    EXPECT_EQ(page->url, screen->_bannerImagesName[2].url.value_or(""));
    EXPECT_NE(page->url.value_or("").find("club_banner3.html"), std::string::npos);

    navigation()->popViewController(false);
    navigation()->finishPendingTransition();
    // The next notification-driven reload brings an empty banner list.
    server().script(kBannerPath, ScriptedAnswer::json(nlohmann::json::array()));
    foundation::NotificationCenter::defaultCenter().postNotification(kMyNotificationCenter);
    settle();
    EXPECT_TRUE(screen->_bannerImagesName.empty());
    // Forces page 0 on the emptied banner, so the tap below lands on a page with no item.
    screen->cycleScrollView(*screen->_topScrollView, 0);
    // The tap's result is not asserted; what counts is that no controller gets pushed.
    tapView(*screen->_topScrollView);
    navigation()->finishPendingTransition();
    EXPECT_EQ(topController(), screen) << "an empty banner opens nothing";
}

// recordClubPages captures the club pages the screen asks to open. 最热社团's 篮球社 must hand over id 3,
// its title, type 3 and a hidden bottom bar.
TEST_F(SchoolClubTest, AClubTapHandsItsIdNameAndSegmentToTheClubPage)
{
    auto opened = recordClubPages();
    auto screen = openClubs();
    ASSERT_TRUE(tap("最热社团"));
    settle();
    ASSERT_TRUE(tap("篮球社"));
    ASSERT_EQ(opened->size(), 1u);
    EXPECT_EQ(opened->at(0).id1, 3);
    EXPECT_EQ(opened->at(0).tiezititle, "篮球社");
    EXPECT_EQ(opened->at(0).type, 3);
    EXPECT_TRUE(opened->at(0).hidesBottomBarWhenPushed);
}

// Without the recorder the page is really pushed. 吉他社 on the starting segment carries id 1 and
// type 1.
TEST_F(SchoolClubTest, AClubTapPushesTheClubPage)
{
    auto screen = openClubs();
    ASSERT_TRUE(tap("吉他社"));
    navigation()->finishPendingTransition();
    auto page = std::dynamic_pointer_cast<DetailClubViewController>(topController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->id1, 1);
    EXPECT_EQ(page->tiezititle, "吉他社");
    EXPECT_EQ(page->type, 1);
}

TEST_F(SchoolClubTest, AClubLeftOnItsPageIsGoneFromTheOwnClubsOnTheWayBack)
{
    auto screen = openClubs();
    ASSERT_TRUE(tap("我的社团"));
    settle();
    ASSERT_EQ(ids(*screen), (std::vector<long long> { 1, 4 }));
    ASSERT_TRUE(tap("吉他社"));
    navigation()->finishPendingTransition();
    // Lets the club page finish its own loads before its 退出社团 button is tapped.
    settle();
    ASSERT_TRUE(tap("退出社团"));
    settle();
    ASSERT_EQ(visibleAlert(), "提示|退出社团成功|确定");
    // The return to the screen is checked only after the success alert is confirmed.
    tapAlert("确定");
    navigation()->finishPendingTransition();
    settle();
    ASSERT_EQ(topController(), screen);
    EXPECT_EQ(screen->segmentController->selectedSegmentIndex(), SchoolClubViewController::kMyClubsSegment);
    // The screen stays on the own-clubs segment, and club 1 has dropped out of its ids.
    EXPECT_EQ(ids(*screen), (std::vector<long long> { 4 })) << "the club just left is not listed";
}

// For each segment, opens 动漫社 and comes back. Only the return to 我的社团 asks for its list again,
// once. No return asks for the school list.
TEST_F(SchoolClubTest, BackFromAClubPageOnlyTheOwnClubsAreAskedForAgain)
{
    auto screen = openClubs();
    const struct {
        const char* segment;
        size_t ownListRequests;
        size_t schoolListRequests;
    } cases[] = {
        { "我的社团", 1, 0 },
        { "本校社团", 0, 0 },
        { "最热社团", 0, 0 },
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(tap(c.segment));
        settle();
        // 动漫社 must appear in all three segments' demo lists for this tap to succeed.
        ASSERT_TRUE(tap("动漫社")) << c.segment;
        navigation()->finishPendingTransition();
        settle();
        ASSERT_NE(topController(), screen) << c.segment;
        // Requests are cleared after the club page has loaded, so the counts below cover only the
        // way back.
        server().clearRequests();
        navigation()->popViewController(false);
        navigation()->finishPendingTransition();
        settle();
        ASSERT_EQ(topController(), screen) << c.segment;
        EXPECT_EQ(server().requestsTo(kMyListPath).size(), c.ownListRequests) << c.segment;
        EXPECT_EQ(server().requestsTo(kListPath).size(), c.schoolListRequests) << c.segment;
    }
}

// Opening the screen sends one beacon of type 13 and asks for the banner with school_id 1. The
// search picture opens the club search screen.
TEST_F(SchoolClubTest, TheBeaconAndTheSearchButton)
{
    auto screen = openClubs();
    const auto beacons = server().requestsTo(refserver::schoolActionPath("Gather/gatherData"));
    ASSERT_EQ(beacons.size(), 1u);
    EXPECT_EQ(beacons[0].field("type"), "13");
    EXPECT_EQ(server().lastRequestTo(kBannerPath)->field("school_id"), "1");
    ASSERT_TRUE(tapPicture("ic_menu_search"));
    navigation()->finishPendingTransition();
    ASSERT_TRUE(topController());
    EXPECT_EQ(topController()->className(), "ClubSearchViewController");
}

TEST_F(SchoolClubTest, TileEightOpensTheClubsHome)
{
    // Tile 8 requires login and records click resource 1318101. make builds the clubs screen with
    // the home controller passed in.
    const auto* route = HomeDestinations::route(8);
    ASSERT_TRUE(route);
    EXPECT_TRUE(route->needsLogin);
    EXPECT_EQ(route->clickResourceId, "1318101");
    auto home = std::make_shared<HomeViewController>();
    auto screen = HomeDestinations::make(8, *home);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->className(), "SchoolClubViewController");
}

} // namespace

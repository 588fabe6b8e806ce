// The activities screen against the reference server's demo activities:
// the two tabs, what each reply does, the row tap and the like.

#include "Tests/Home/ScreenOnServerTest.h"

#include "Class/Home/Activities/ActivityViewController.h"
#include "Class/Home/Activities/actiTableViewCell.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Web/KXHtmlViewController.h"
#include "Class/Core/Accounts/LoginViewController.h"

#include "Platform/Foundation/Settings.h"
#include "Platform/Security/Digest.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using refserver::ScriptedAnswer;

// Drives ActivityViewController against the reference server's demo data. Each test opens the
// screen on the navigation stack, then scripts or holds replies to the list and like actions. It
// checks the two lists: messArray for tab 0, asked with type 1, and messArray1 for tab 1, asked
// with type 2. It also checks the rows, HUD, refresh controls, alerts, click events and any page
// pushed when a row is tapped. screen->tag holds the tab that the table and the next request
// follow. settle() delivers pending replies before each check, and held answers let a test choose
// the order in which replies arrive.
const std::string kListPath = refserver::schoolActionPath("Huodong/getHuodong3");
const std::string kPraisePath = refserver::schoolActionPath("Huodong/getPraise");

class ActivityScreenTest : public hometest::ScreenOnServerTest {
protected:
    // Keeps only a weak reference, so the helpers can reach the open screen while the test owns
    // its lifetime through the returned pointer.
    std::shared_ptr<ActivityViewController> open()
    {
        auto screen = std::make_shared<ActivityViewController>();
        m_screen = screen;
        push(screen);
        return screen;
    }

    // Reduces a list to its ids in order, so a whole list compares with kYouthBrand or kCampus in
    // one check.
    static std::vector<int> ids(const std::vector<sctivityPtr>& list)
    {
        std::vector<int> found;
        for (const auto& activity : list)
            found.push_back(activity->huodong_id);
        return found;
    }

    // Taps the tab's segment by the title the student reads on it.
    void selectTab(int tab)
    {
        auto screen = m_screen.lock();
        ASSERT_TRUE(screen);
        // The index check confirms the tap reached the segment with that title rather than any
        // other view.
        EXPECT_TRUE(tap(screen->segmentedControl()->titleForSegmentAtIndex(tab)));
        EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), tab);
    }

    // The row's cell as the list shows it (laid out first, as a tap sees it).
    std::shared_ptr<actiTableViewCell> rowCell(ActivityViewController& screen, int row)
    {
        window().layoutIfNeeded();
        // The cast gives null when the row has no cell or the cell is another type; tapLike's
        // check then reports the row.
        return std::dynamic_pointer_cast<actiTableViewCell>(
            screen.activityList->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0)));
    }

    // Goes through a tap on the view, so the list's own selection path runs rather than a direct
    // call to the row-selection method.
    void tapRow(ActivityViewController& screen, int row) { tapView(rowCell(screen, row).get()); }
    void tapLike(ActivityViewController& screen, int row)
    {
        auto cell = rowCell(screen, row);
        ASSERT_TRUE(cell) << row;
        tapView(cell->ZanButton.get());
    }

    // Ends every request a pull started: the HUD and both refresh controls.
    static void expectRequestEnded(ActivityViewController& screen, const std::string& name)
    {
        // Any one of these left on means a reply path skipped ending the request.
        EXPECT_FALSE(hudShown(*screen.view())) << name;
        EXPECT_FALSE(screen.refreshHeader()->isRefreshing()) << name;
        EXPECT_FALSE(screen.refreshFooter()->isRefreshing()) << name;
    }

    // Ids of the reference server's demo activities on each tab, in the order the server lists
    // them.
    static const std::vector<int> kYouthBrand;
    static const std::vector<int> kCampus;

private:
    std::weak_ptr<ActivityViewController> m_screen;
};

const std::vector<int> ActivityScreenTest::kYouthBrand { 1, 2, 3, 4 };
const std::vector<int> ActivityScreenTest::kCampus { 5, 6 };

TEST_F(ActivityScreenTest, BuildsTheScreenAndLoadsTheYouthBrandTab)
{
    signIn();
    auto screen = open();
    EXPECT_EQ(screen->segmentedControl()->items(), (std::vector<std::string> { "Zintari", "校园" }));
    EXPECT_EQ(screen->segmentedControl()->selectedSegmentIndex(), 0);
    // The segment is inset 10 points on each side and is 40 high, so the list below starts at 10 +
    // 40 + 10 = 60.
    EXPECT_EQ(screen->segmentedControl()->frame(), (ui::Rect { 10, 10, screen->view()->bounds().width() - 20, 40 }));
    const auto bounds = screen->view()->bounds();
    // Sized from the whole screen when the view is built; below the home
    // screen's opaque bar that is where the view ends.
    EXPECT_EQ(screen->activityList->frame(), (ui::Rect { 0, 60, bounds.width(), ui::Screen::main().bounds().height() - 124 }));
    // The list's bottom is 60 + (screen height − 124) = screen height − 64, so this holds only
    // while the view is exactly 64 points shorter than the screen.
    EXPECT_EQ(screen->activityList->frame().maxY(), bounds.height());

    const auto request = server().lastRequestTo(kListPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->status, 200); // the server accepted the sign over school_id
    // Signed in, the school id is "1", and tab 0 asks with type "1".
    EXPECT_EQ(request->field("school_id"), "1");
    EXPECT_EQ(request->field("type"), "1");
    EXPECT_EQ(ids(screen->messArray), kYouthBrand);
    EXPECT_EQ(screen->activityList->numberOfRowsInSection(0), 4);
    // The signed-in first load records exactly one beacon with code 7; the signed-out test expects
    // none.
    EXPECT_EQ(beacons(7), 1u);
    expectRequestEnded(*screen, "first load");

    // The rows: 180 high, the third one null "praise" both hot and new.
    auto cell = std::dynamic_pointer_cast<actiTableViewCell>(screen->activityList->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(screen->activityList->rectForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).height(), 180);
    EXPECT_EQ(cell->PersonNumLabel->text(), "0");
    EXPECT_EQ(cell->TypeImageV->image()->name(), "is_hot");
    EXPECT_EQ(cell->TimeLabel->text(), "2015/07/01-2015/08/31");
    // The like button's tag is the row index, which the screen later uses to find the activity to
    // like.
    EXPECT_EQ(cell->ZanButton->tag(), 2);
}

// Without signIn no student is stored, so the request carries school id "0" and no beacon is
// recorded.
TEST_F(ActivityScreenTest, SignedOutSendsSchoolZeroAndNoBeacon)
{
    auto screen = open();
    const auto request = server().lastRequestTo(kListPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("school_id"), "0");
    EXPECT_EQ(beacons(7), 0u);
}

TEST_F(ActivityScreenTest, EachReplyChangesOnlyTheListOfTheTabThatAsked)
{
    signIn();
    auto screen = open();
    // The first tab's own load is answered first, so the script below answers the campus tab.
    settle();
    // The campus reply arrives late, after the student went back to the youth-brand tab.
    const auto campus = server().scriptHeld(kListPath, ScriptedAnswer::json(nlohmann::json::parse(
                                   R"([{"id":5,"title":"社团文化节"},{"id":6,"title":"毕业晚会"}])")));
    // Counted before switching, so the wait below can tell when the campus request has gone out.
    const auto asked = server().requestsTo(kListPath).size();
    selectTab(1);
    // The youth-brand load below must not reach the server first and take the
    // late answer meant for the campus tab.
    ASSERT_TRUE(waitForRequests(kListPath, asked + 1));
    // Pressed directly: the campus load's HUD covers the tabs until its reply,
    // so no finger switches back first; a late reply must still be filed under
    // the tab that asked.
    screen->segmentedControl()->setSelectedSegmentIndex(0);
    screen->segmentedControl()->sendActionsForControlEvents(ui::ControlEvents::ValueChanged);
    // Settles every reply except the held campus answer, so the youth-brand load completes first.
    ASSERT_TRUE(settleBesideHeld());
    ASSERT_EQ(ids(screen->messArray), kYouthBrand) << "the youth-brand tab was answered while the campus reply waited";
    // Only now does the held campus reply arrive, while tag already says the youth-brand tab.
    server().releaseAnswers(campus);
    settle();
    // The late reply must not move the screen back to the campus tab.
    EXPECT_EQ(screen->tag, 0);
    EXPECT_EQ(ids(screen->messArray), kYouthBrand);
    // The late reply fills messArray1, the list of the tab that asked, while the table still shows
    // tab 0's four rows.
    EXPECT_EQ(ids(screen->messArray1), kCampus);
    EXPECT_EQ(screen->activityList->numberOfRowsInSection(0), 4);
    // Back on the campus tab the table shows the two filed rows and asks again with type "2".
    selectTab(1);
    settle();
    EXPECT_EQ(screen->activityList->numberOfRowsInSection(0), 2);
    EXPECT_EQ(server().lastRequestTo(kListPath)->field("type"), "2");
}

TEST_F(ActivityScreenTest, ObjectEmptyAndFailedRepliesPerTab)
{
    signIn();
    auto screen = open();
    selectTab(1);
    settle();
    const struct {
        const char* name;
        int tab;
        ScriptedAnswer answer;
        std::vector<int> youthBrand;
        std::vector<int> campus;
        std::string alert;
    } cases[] = {
        { "campus object", 1, ScriptedAnswer::json({ { "error", 1 } }), kYouthBrand, kCampus, "" },
        { "campus empty", 1, ScriptedAnswer::empty(), kYouthBrand, kCampus, testsupport::kServerTimeoutAlert },
        { "campus failure", 1, ScriptedAnswer::withStatus(500), kYouthBrand, kCampus, "" },
        { "youth-brand empty", 0, ScriptedAnswer::empty(), kYouthBrand, kCampus, testsupport::kServerTimeoutAlert },
        { "youth-brand failure", 0, ScriptedAnswer::withStatus(500), kYouthBrand, kCampus, "" },
        { "youth-brand object", 0, ScriptedAnswer::json({ { "error", 1 } }), {}, kCampus, "" },
    };
    for (const auto& c : cases) {
        // Clears earlier alerts, so visibleAlert shows only what this case raised.
        ui::AlertView::removeAll();
        // Setting tag directly chooses the tab the pull asks for without tapping a segment.
        screen->tag = c.tab;
        server().script(kListPath, c.answer);
        screen->refreshHeader()->beginRefreshing();
        EXPECT_TRUE(hudShown(*screen->view())) << c.name;
        settle();
        EXPECT_EQ(server().lastRequestTo(kListPath)->field("type"), c.tab == 1 ? "2" : "1") << c.name;
        EXPECT_EQ(ids(screen->messArray), c.youthBrand) << c.name;
        EXPECT_EQ(ids(screen->messArray1), c.campus) << c.name;
        EXPECT_EQ(visibleAlert(), c.alert) << c.name;
        // The table's row count follows currentList, the list of the tab in tag.
        EXPECT_EQ(screen->activityList->numberOfRowsInSection(0), static_cast<int>(screen->currentList().size())) << c.name;
        expectRequestEnded(*screen, c.name);
    }
    // The pull-up asks for the same tab.
    screen->tag = 0;
    // With the server's default answer, the pull-up refills messArray to kYouthBrand after the
    // object reply had emptied it.
    screen->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(ids(screen->messArray), kYouthBrand);
    expectRequestEnded(*screen, "footer");
}

TEST_F(ActivityScreenTest, RowTapOpensThePageSignedWhereTheActivityAsks)
{
    const std::string page = "http://127.0.0.1:1/apps/huodong/signed";
    const struct {
        const char* name;
        const char* loginType; // nullptr: missing
        bool signedIn;
        std::string url;
        bool popup;
        // Type 1 opens the address as given, signed in or not. Type 0 or a missing type asks a
        // signed-out student to sign in, leaves the row selected and opens nothing; signed in, it
        // adds the identity. That identity follows "?&" when the address has no query and "&" when
        // it has one.
        std::string opens; // "" none; else the address up to the identity
    } cases[] = {
        { "type 1 signed out", "1", false, page, false, page },
        { "type 1 signed in, query", "1", true, page + "?a=1", false, page + "?a=1" },
        { "type 0 signed out", "0", false, page, true, "" },
        { "missing type signed out", nullptr, false, page + "?a=1", true, "" },
        { "type 0 signed in", "0", true, page, false, page + "?&" },
        { "type 0 signed in, query", "0", true, page + "?a=1", false, page + "?a=1&" },
        { "missing type signed in", nullptr, true, page, false, page + "?&" },
    };
    for (const auto& c : cases) {
        for (const int tab : { 0, 1 }) {
            const std::string name = std::string(c.name) + (tab ? " campus" : " youth-brand");
            // Clearing the stored id starts each case signed out unless it signs in again.
            defaults().removeObjectForKey("id");
            if (c.signedIn)
                signIn();
            auto screen = open();
            nlohmann::json element = { { "id", 37 }, { "url", c.url }, { "pic", "http://127.0.0.1:1/p.png" } };
            if (c.loginType)
                element["login_type"] = c.loginType;
            (tab ? screen->messArray1 : screen->messArray) = { sctivity::fromReplyElement(element) };
            screen->tag = tab;
            screen->activityList->reloadData();
            const auto eventsBefore = clickEvents().size();
            tapRow(*screen, 0);
            // Completes the push, so topViewController is already the new page.
            navigation->finishPendingTransition();

            auto popup = childOfNavigation<LoginViewController>();
            EXPECT_EQ(bool(popup), c.popup) << name;
            auto web = std::dynamic_pointer_cast<KXHtmlViewController>(navigation->topViewController());
            if (c.opens.empty()) {
                EXPECT_FALSE(web) << name;
                EXPECT_TRUE(screen->activityList->indexPathForSelectedRow()) << name; // stays selected under the pop-up
                EXPECT_EQ(clickEvents().size(), eventsBefore) << name;
            } else {
                ASSERT_TRUE(web) << name;
                EXPECT_FALSE(screen->activityList->indexPathForSelectedRow()) << name;
                EXPECT_EQ(web->name, "活动详情");
                EXPECT_EQ(web->gatherId, 1);
                EXPECT_EQ(web->shujuID, 37);
                EXPECT_EQ(web->PicUrl, std::optional<std::string>("http://127.0.0.1:1/p.png"));
                // For a signed address, the rest must be mobile, studentid, timestamp and then
                // sign. sign is the MD5 of mobile + student id + timestamp + PARTNER_KEY, so the
                // test reads the timestamp back and computes the sign again.
                if (c.opens.back() == '&' && c.opens != page + "?a=1") {
                    const std::string address = web->url.value_or("");
                    ASSERT_EQ(address.rfind(c.opens, 0), 0u) << name << ": " << address;
                    const auto rest = address.substr(c.opens.size());
                    const std::string prefix = "mobile=13800138000&studentid=1024&timestamp=";
                    ASSERT_EQ(rest.rfind(prefix, 0), 0u) << name << ": " << rest;
                    // The timestamp runs from the end of the prefix up to the next '&'.
                    const auto timestamp = rest.substr(prefix.size(), rest.find('&', prefix.size()) - prefix.size());
                    const auto sign = HelpUtil::md5String(std::string(kMobile) + kStudentId + timestamp
                                                          + foundation::Settings::get("PARTNER_KEY"));
                    EXPECT_EQ(rest, prefix + timestamp + "&sign=" + sign) << name;
                } else {
                    EXPECT_EQ(web->url, c.opens) << name;
                }
                const auto events = clickEvents();
                ASSERT_EQ(events.size(), eventsBefore + 1) << name;
                // Each tap records one click event: the tab's code followed by the activity id 37,
                // paired with the screen's class name plus that code.
                const std::string code = tab ? "121111" : "121210";
                EXPECT_EQ(events.back().first, code + "37") << name;
                EXPECT_EQ(events.back().second, "ActivityViewController" + code) << name;
            }
            if (popup) {
                // Closing the pop-up and advancing time lets its dismissal finish before the next
                // case opens a screen.
                EXPECT_TRUE(tapPicture("close")) << name;
                advance(1);
            }
            // Returns to the root and settles, so the next case starts with an empty stack and no
            // pending replies.
            navigation->popToRootViewController(false);
            navigation->finishPendingTransition();
            settle();
        }
    }
}

TEST_F(ActivityScreenTest, AnActivityWithoutAPageOpensNothing)
{
    for (const bool signedIn : { false, true }) {
        defaults().removeObjectForKey("id");
        if (signedIn)
            signIn();
        auto screen = open();
        screen->messArray = { sctivity::fromReplyElement({ { "id", 1 }, { "url", nullptr }, { "login_type", 0 } }),
                              sctivity::fromReplyElement({ { "id", 2 }, { "login_type", 1 } }) };
        screen->activityList->reloadData();
        // A null url and a missing url both open nothing, and open no pop-up even for type 0
        // signed out. Row 7 is past the two-row list, so it is reached only through the selection
        // method; it must be ignored rather than index past the end.
        for (const int row : { 0, 1, 7 }) {
            if (row < 2)
                tapRow(*screen, row);
            else // no cell to tap: only a stale selection reaches the bounds guard
                screen->didSelectRowAtIndexPath(*screen->activityList, ui::IndexPath::forRow(row, 0));
            navigation->finishPendingTransition();
            EXPECT_EQ(navigation->topViewController(), screen) << row;
            EXPECT_FALSE(childOfNavigation<LoginViewController>()) << row;
        }
        // No tap in either pass opened a page, so no click event was recorded.
        EXPECT_TRUE(clickEvents().empty());
        navigation->popToRootViewController(false);
        navigation->finishPendingTransition();
    }
}

TEST_F(ActivityScreenTest, AnEmptyAddressOpensABlankPageWhereNoSignIsAskedAndANullOneNothing)
{
    const struct {
        const char* name;
        nlohmann::json url;
        const char* loginType;
        bool signedIn;
        bool opens;
    } cases[] = {
        { "empty, type 1, signed out", "", "1", false, true },
        { "empty, type 1, signed in", "", "1", true, true },
        { "empty, type 2, signed out", "", "2", false, true },
        { "null, type 1", nullptr, "1", true, false },
    };
    for (const auto& c : cases) {
        defaults().removeObjectForKey("id");
        if (c.signedIn)
            signIn();
        auto screen = open();
        screen->messArray = { sctivity::fromReplyElement({ { "id", 37 }, { "url", c.url }, { "login_type", c.loginType } }) };
        screen->activityList->reloadData();
        const auto eventsBefore = clickEvents().size();
        tapRow(*screen, 0);
        navigation->finishPendingTransition();
        auto web = std::dynamic_pointer_cast<KXHtmlViewController>(navigation->topViewController());
        EXPECT_FALSE(childOfNavigation<LoginViewController>()) << c.name;
        if (c.opens) {
            ASSERT_TRUE(web) << c.name;
            // An optional holding "" tells a blank page from an address that was never set.
            EXPECT_EQ(web->url, std::optional<std::string>("")) << c.name << ": a blank page, not the default one";
            EXPECT_EQ(clickEvents().size(), eventsBefore + 1) << c.name;
        } else {
            EXPECT_FALSE(web) << c.name;
            EXPECT_EQ(clickEvents().size(), eventsBefore) << c.name;
        }
        navigation->popToRootViewController(false);
        navigation->finishPendingTransition();
        settle();
    }
}

TEST_F(ActivityScreenTest, LikeCountsOnceThenTellsTheStudentAndReloadsEachTime)
{
    signIn();
    auto screen = open();
    const auto listsBefore = server().requestsTo(kListPath).size();
    // The first demo activity starts at 12 likes.
    EXPECT_EQ(screen->messArray[0]->praise, 12);

    tapLike(*screen, 0);
    // The HUD shows while the like request is out and must be gone after the reply.
    EXPECT_TRUE(hudShown(*screen->view()));
    settle();
    auto likes = server().requestsTo(kPraisePath);
    ASSERT_EQ(likes.size(), 1u);
    EXPECT_EQ(likes[0].status, 200);
    // huodong_id is the id of the pressed row's activity, and student_id is the signed-in student.
    EXPECT_EQ(likes[0].field("huodong_id"), "1");
    EXPECT_EQ(likes[0].field("student_id"), kStudentId);
    // Signed over the timestamp alone.
    EXPECT_EQ(likes[0].field("sign"),
              security::md5Hex(likes[0].field("timestamp") + foundation::Settings::get("SIGNING_KEY")));
    EXPECT_EQ(visibleAlert(), "");
    // A like that counts reloads the list once, and the reloaded record shows 12 + 1 = 13.
    EXPECT_EQ(server().requestsTo(kListPath).size(), listsBefore + 1);
    EXPECT_EQ(screen->messArray[0]->praise, 13);
    EXPECT_FALSE(hudShown(*screen->view()));

    // The server refuses a second like from the same student. The alert shows, the list still
    // reloads, and the count stays at 13.
    tapLike(*screen, 0);
    settle();
    EXPECT_EQ(visibleAlert(), "提示|您已经点赞了|确定");
    EXPECT_EQ(server().requestsTo(kListPath).size(), listsBefore + 2);
    EXPECT_EQ(screen->messArray[0]->praise, 13);

    // No reply: the alert, no reload.
    ui::AlertView::removeAll();
    // An empty reply to the like brings the timeout alert and skips the reload, so the list count
    // stays at listsBefore + 2.
    server().script(kPraisePath, ScriptedAnswer::empty());
    tapLike(*screen, 1);
    settle();
    EXPECT_EQ(visibleAlert(), testsupport::kServerTimeoutAlert);
    EXPECT_EQ(server().requestsTo(kListPath).size(), listsBefore + 2);
    EXPECT_FALSE(hudShown(*screen->view()));

    // A button of a row the list no longer has: pressed directly, as no
    // finger reaches a row that is gone.
    ui::Button stale;
    // Tag 9 is past the list, so the screen finds no activity for it.
    stale.setTag(9);
    screen->actiTableViewCellButtonDidClick(stale);
    settle();
    // Still three like requests: the stale press sent nothing and showed no HUD.
    EXPECT_EQ(server().requestsTo(kPraisePath).size(), 3u);
    EXPECT_FALSE(hudShown(*screen->view()));
}

TEST_F(ActivityScreenTest, SignedOutLikeSendsStudentZero)
{
    // Without signIn, the like request carries student id "0"; row 1 holds activity 2.
    auto screen = open();
    tapLike(*screen, 1);
    settle();
    const auto like = server().lastRequestTo(kPraisePath);
    ASSERT_TRUE(like);
    EXPECT_EQ(like->field("student_id"), "0");
    EXPECT_EQ(like->field("huodong_id"), "2");
}

TEST_F(ActivityScreenTest, PartnerActivityPostIsPartnerSigned)
{
    signIn();
    auto screen = open();
    const auto listed = screen->activityList->numberOfRowsInSection(0);
    // Posts to the partner and shows the HUD until the reply.
    screen->getNewActivity();
    EXPECT_TRUE(hudShown(*screen->view()));
    settle();
    std::optional<refserver::RecordedRequest> post;
    // Keeps the last partner request whose "a" query value is "game".
    for (const auto& request : server().requestsTo("index.php"))
        if (request.listener == "partner" && request.queryValue("a") == "game")
            post = request;
    ASSERT_TRUE(post);
    EXPECT_EQ(post->method, "POST");
    // Status 200 means the partner's signature check accepted the post.
    EXPECT_EQ(post->status, 200); // the partner accepted the signature
    EXPECT_EQ(post->field("mobile"), kMobile);
    EXPECT_EQ(post->field("studentid"), kStudentId);
    EXPECT_FALSE(hudShown(*screen->view()));
    // The partner post does not change the activity list.
    EXPECT_EQ(screen->activityList->numberOfRowsInSection(0), listed);
}

} // namespace

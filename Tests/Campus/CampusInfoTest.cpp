// The campus information tab: its buttons, the school's ads and the quiet
// profile refresh after a saved profile form.

#include "Tests/Campus/CampusTest.h"

#include "Class/Campus/MapViewController.h"
#include "Class/Campus/WSTableViewController.h"
#include "Class/Campus/WatchSchoolController.h"

#include "Class/Core/Shell/NotificationNames.h"

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/Settings.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using namespace campustest;

// Request paths for the school ads and the student record, used both to script the server's
// replies and to look up the requests it received.
const std::string kAdsPath = actionPath("Ad/getSchoolAds");
const std::string kStudentPath = actionPath("Student/getStudent");

class CampusInfoTest : public CampusTest {
protected:
    // Opens the pager, taps the campus information tab and lets it settle, then returns the
    // pager's controller at index 2. The result is null if that controller is not a
    // WatchSchoolController, so callers assert on it. It also stores the pager for backToPager and
    // for the top-controller checks.
    std::shared_ptr<WatchSchoolController> openCampusTab()
    {
        pager = openPager();
        EXPECT_TRUE(tap("校园信息"));
        settle();
        return std::dynamic_pointer_cast<WatchSchoolController>(pager->pager().loadedViewControllerAtIndex(2));
    }

    // Pops back to the pager without animation and finishes the pending transition, so the next
    // tap pushes onto a settled stack.
    void backToPager()
    {
        navigation()->popToViewController(pager, false);
        navigation()->finishPendingTransition();
    }

    // Set only by openCampusTab; tests that compare the top controller with it must open the tab
    // first.
    std::shared_ptr<HostViewController> pager;
};

TEST_F(CampusInfoTest, ButtonsStandInThreeColumns)
{
    signIn();
    auto campus = openCampusTab();
    ASSERT_TRUE(campus);
    auto& buttons = *campus->buttonsView();
    EXPECT_EQ(buttons.contentSize(), (ui::Size { 320, 400 }));
    for (int tag = 1001; tag <= 1007; ++tag)
        ASSERT_TRUE(buttons.viewWithTag(tag)) << tag;
    // Buttons step 100 across and 105 down from (20, 10). Tag 1005 is index 4, which is row 4/3 =
    // 1 and column 4%3 = 1, giving (120, 115). Tag 1007 is index 6, which is row 2 and column 0,
    // giving (20, 220).
    EXPECT_EQ(buttons.viewWithTag(1001)->frame(), (ui::Rect { 20, 10, 80, 70 }));
    EXPECT_EQ(buttons.viewWithTag(1003)->frame(), (ui::Rect { 220, 10, 80, 70 }));
    EXPECT_EQ(buttons.viewWithTag(1005)->frame(), (ui::Rect { 120, 115, 80, 70 }));
    EXPECT_EQ(buttons.viewWithTag(1007)->frame(), (ui::Rect { 20, 220, 80, 70 }));
    // Each picture fills its button, straight above its label.
    window().layoutIfNeeded();
    for (int tag = 1001; tag <= 1007; ++tag) {
        SCOPED_TRACE(tag);
        auto* button = dynamic_cast<ui::Button*>(buttons.viewWithTag(tag));
        ASSERT_TRUE(button);
        EXPECT_EQ(button->imageView()->frame(), (ui::Rect { 0, 0, 80, 70 }));
    }
    // The indicator is centred on the 320-wide page (150 + 20/2 = 160), and the carousel fills a
    // 138-high band at the top.
    EXPECT_EQ(campus->activityView()->frame(), (ui::Rect { 150, 30, 20, 20 }));
    EXPECT_EQ(campus->scrollView()->frame(), (ui::Rect { 0, 0, 320, 138 }));
}

TEST_F(CampusInfoTest, EachButtonOpensItsScreen)
{
    signIn();
    // These profile entries are the page addresses that cases 1001 and 1006 expect.
    defaults().setObject("http://127.0.0.1:1/intro.html", "descp_url");
    defaults().setObject("", "bus_url");
    auto campus = openCampusTab();
    ASSERT_TRUE(campus);

    struct Case {
        int tag;
        std::string title;
        std::string action; // a list's action, or a page's address
        // Zero means the button opens no list; the loop then expects the map for 1007 and a web
        // page for every other tag.
        int listTag;
    };
    const std::vector<Case> cases {
        { 1001, "学校简介", "http://127.0.0.1:1/intro.html", 0 },
        { 1002, "学院专业", "School/getCollegeList", 2 },
        { 1003, "规章制度", "School/getRules", 3 },
        { 1004, "公共服务", "School/getServerList", 4 },
        { 1005, "学校历程", "School/getHistoryList1", 4 },
        // An empty address is an address: the page stays blank.
        { 1006, "校园公交", "", 0 },
        { 1007, "学校地图", "", 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(tapView(*campus->buttonsView()->viewWithTag(c.tag)));
        if (c.listTag) {
            auto list = pushed<WSTableViewController>();
            ASSERT_TRUE(list);
            EXPECT_EQ(list->name, c.title);
            // Every list is opened with school_id = 1 as its single parameter, whatever its
            // action.
            EXPECT_EQ(list->params.key, "school_id");
            EXPECT_EQ(list->params.value, "1");
            EXPECT_EQ(list->params.actionName, c.action);
            EXPECT_EQ(list->params.tag, c.listTag);
        } else if (c.tag == 1007) {
            auto map = pushed<MapViewController>();
            ASSERT_TRUE(map);
            EXPECT_EQ(map->schoolId(), "1");
        } else {
            auto page = pushedPage();
            ASSERT_TRUE(page);
            EXPECT_EQ(page->name, c.title);
            EXPECT_EQ(page->url, c.action);
        }
        // Each case starts again from the pager, so one case's push cannot mask another's.
        settle();
        backToPager();
    }

    // Without an address in the profile the web page screen shows its default page.
    defaults().removeObjectForKey("bus_url");
    // With bus_url removed, 1006 falls back to the web page screen's default page setting.
    ASSERT_TRUE(tapView(*campus->buttonsView()->viewWithTag(1006)));
    auto page = pushedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, foundation::Settings::get(KXHtmlViewController::kDefaultPageSetting));
    settle();
    backToPager();

    // Tags outside the table do nothing; pressed directly, as no button on
    // the page carries one.
    ui::Button stray;
    stray.setTag(1008);
    // The stray tag is passed straight to btnClick, and nothing is pushed.
    campus->btnClick(stray);
    EXPECT_EQ(navigation()->topViewController(), pager);
}

TEST_F(CampusInfoTest, AdsFillTheCarouselAndABannerOpensItsPage)
{
    signIn();
    auto campus = openCampusTab();
    ASSERT_TRUE(campus);
    // Opening the tab alone sends the ads request with the school id; the scripted reply carries
    // three ads.
    const auto request = server().lastRequestTo(kAdsPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->status, 200);
    EXPECT_EQ(request->field("school_id"), "1");
    auto carousel = campus->scrollView();
    ASSERT_EQ(carousel->imageArray().size(), 3u);
    EXPECT_FALSE(campus->activityView()->isAnimating());

    // One turn interval moves the carousel from page 0 to page 1, so the tap opens the second ad's
    // page, ad2.html under the API root.
    advance(CycleScrollView::kTurnInterval);
    ASSERT_EQ(carousel->curPage(), 1);
    ASSERT_TRUE(tapView(*carousel));
    auto page = pushedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "内容");
    EXPECT_EQ(page->url, server().apiRoot() + "apps/demo/ad2.html");
}

TEST_F(CampusInfoTest, HostileAdsRepliesLeaveTheCarouselEmptyAndStopTheIndicator)
{
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        // The alert expected after the reply; empty means no alert is shown.
        std::string alert;
    };
    // Only the missing reply raises the timeout alert; the other replies leave the carousel empty
    // without a word.
    const std::vector<Case> cases {
        { "empty list", ScriptedAnswer::json(nlohmann::json::array()), "" },
        { "object", ScriptedAnswer::json({ { "error", 1 }, { "errormsg", "no school" } }), "" },
        { "no reply", ScriptedAnswer::empty(), testsupport::kServerTimeoutAlert },
        { "failure", ScriptedAnswer::withStatus(500), "" },
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The answer is scripted before the tab opens, because opening it is what sends the ads
        // request. Each pass reopens the tab and replaces the stored pager.
        server().script(kAdsPath, c.answer);
        auto campus = openCampusTab();
        ASSERT_TRUE(campus);
        EXPECT_TRUE(campus->scrollView()->imageArray().empty());
        EXPECT_FALSE(campus->activityView()->isAnimating());
        EXPECT_FALSE(campus->scrollView()->isTurning());
        EXPECT_EQ(visibleAlert(), c.alert);
        // The alert is dismissed so that the next case starts with nothing on screen.
        if (!c.alert.empty())
            tapAlert("确定");
        // A tap on the empty carousel opens nothing.
        ASSERT_TRUE(tapView(*campus->scrollView()));
        EXPECT_EQ(navigation()->topViewController(), pager);
    }
}

class ProfileRefreshTest : public CampusInfoTest {
protected:
    // Signs in, seeds fav and email with values the reply will not carry, and counts kLoginSuccess
    // posts so that tests can prove the refresh stays quiet.
    void SetUp() override
    {
        CampusInfoTest::SetUp();
        signIn();
        defaults().setObject("足球", "fav");
        defaults().setObject("old@example.com", "email");
        loginSuccess = foundation::NotificationCenter::defaultCenter().addObserver(
            kLoginSuccess, nullptr, [this](const foundation::Notification&) { ++loginSuccesses; });
    }

    // The saved-profile notification that the campus tab reacts to by fetching the student record.
    static void postProfileSaved()
    {
        foundation::NotificationCenter::defaultCenter().postNotification(kMyNotificationCenter);
    }

    foundation::ObserverToken loginSuccess;
    int loginSuccesses { 0 };
};

TEST_F(ProfileRefreshTest, ASavedProfileFetchesTheRecordQuietly)
{
    ASSERT_TRUE(openCampusTab());
    // Switching to tab 0 shows that the refresh still runs while the campus tab is off screen.
    pager->pager().selectTabAtIndex(0); // off screen, the tab still listens
    server().script(kStudentPath, ScriptedAnswer::json({ { "id", "1024" },
                                                         { "school_id", "1" },
                                                         { "head", "http://127.0.0.1:1/head.png" },
                                                         { "email", nullptr },
                                                         { "name", "李明" } }));
    postProfileSaved();
    settle();
    ASSERT_EQ(server().requestsTo(kStudentPath).size(), 1u);
    EXPECT_EQ(server().lastRequestTo(kStudentPath)->field("student_id"), kStudentId);
    // A null email is stored as an empty string, and fav, which is missing from the reply, ends up
    // null.
    EXPECT_EQ(defaults().objectForKey("student_head"), "http://127.0.0.1:1/head.png");
    EXPECT_EQ(defaults().objectForKey("email"), "");
    EXPECT_EQ(defaults().objectForKey("name"), "李明");
    EXPECT_TRUE(defaults().objectForKey("fav").is_null());
    // A quiet refresh posts no login success.
    EXPECT_EQ(loginSuccesses, 0);
}

TEST_F(ProfileRefreshTest, RepliesThatAreNoRecordChangeNothing)
{
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        std::string alert;
    };
    // Alert texts take the form title|message|button; only the server failure shows the network
    // error alert.
    const std::vector<Case> cases {
        { "error object", ScriptedAnswer::json({ { "error", 1 }, { "errormsg", "学生不存在" } }), "" },
        { "list", ScriptedAnswer::json(nlohmann::json::array({ { { "id", "9" } } })), "" },
        { "no reply", ScriptedAnswer::empty(), testsupport::kServerTimeoutAlert },
        { "failure", ScriptedAnswer::withStatus(500), "错误|网络错误|确定" },
    };
    ASSERT_TRUE(openCampusTab());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().script(kStudentPath, c.answer);
        postProfileSaved();
        settle();
        // Unchanged id and fav show that no reply was stored as the record.
        EXPECT_EQ(defaults().objectForKey("id"), kStudentId);
        EXPECT_EQ(defaults().objectForKey("fav"), "足球");
        EXPECT_EQ(visibleAlert(), c.alert);
        if (!c.alert.empty())
            tapAlert("确定");
    }
    EXPECT_EQ(loginSuccesses, 0);
}

TEST_F(ProfileRefreshTest, WithoutTheTabNothingIsFetched)
{
    // Only the pager opens here and the campus tab never loads, so the saved-profile notification
    // sends no request.
    openPager();
    postProfileSaved();
    settle();
    EXPECT_TRUE(server().requestsTo(kStudentPath).empty());
}

} // namespace

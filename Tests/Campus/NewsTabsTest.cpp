// The two news tabs of the campus pages, type 1 and type 2: their requests,
// the pulls, the replies and the taps.

#include "Tests/Campus/CampusTest.h"

#include "Class/Campus/LookAllSchoolViewController.h"
#include "Class/Campus/LookSchoolViewController.h"
#include "Class/Campus/SchoolTableViewCell.h"

#include "Platform/UI/Views/Window.h"
#include "Tests/Support/AlertTexts.h"

#include <functional>

namespace {

using namespace campustest;
using foundation::Json;

// Both tabs call these two paths and differ only by the type field they send.
const std::string kBannerPath = actionPath("School/getBanner");
const std::string kNewsPath = actionPath("School/getSchoolNews");

// The tab's place in the pager, the type its requests send and the class name expected of its
// controller.
struct Tab {
    int index;
    std::string type;
    std::string className;
};

// Test names and gtest's output show the tab, not its bytes.
void PrintTo(const Tab& tab, std::ostream* os) { *os << "type " << tab.type << " (" << tab.className << ")"; }

class NewsTabsTest : public CampusTest, public ::testing::WithParamInterface<Tab> {
protected:
    // Opens the pager on this tab; scripts run just before the tab loads, so
    // the other news tab never takes their answers.
    std::shared_ptr<SchoolNewsTab> openTab(const std::function<void()>& scripts = [] {})
    {
        // Tab 0 loads when the pager opens, so its scripts must come first; tab 1 loads only when
        // tapped, so its scripts come after the pager, or tab 0's load would use them up.
        if (GetParam().index == 0) {
            scripts();
            pager = openPager();
        } else {
            pager = openPager();
            scripts();
            EXPECT_TRUE(tap("综合新闻"));
        }
        settle();
        // The tab is looked up by index among the pager's loaded controllers.
        auto tab = std::dynamic_pointer_cast<SchoolNewsTab>(pager->pager().loadedViewControllerAtIndex(GetParam().index));
        EXPECT_TRUE(tab);
        if (tab) {
            EXPECT_EQ(tab->className(), GetParam().className);
        }
        return tab;
    }

    // The request of this tab's type to path.
    std::optional<refserver::RecordedRequest> lastOfType(const std::string& path)
    {
        // The loop keeps overwriting, so the latest request of this tab's type wins.
        std::optional<refserver::RecordedRequest> found;
        for (const auto& request : server().requestsTo(path))
            if (request.field("type") == GetParam().type)
                found = request;
        return found;
    }

    static std::vector<std::string> titles(const SchoolNewsTab& tab)
    {
        std::vector<std::string> found;
        for (const auto& news : tab.DataArray())
            found.push_back(news->title);
        return found;
    }

    void scriptNews(const Json& list) { server().script(kNewsPath, ScriptedAnswer::json(list)); }

    // Kept so tests can check that a tap pushed nothing over the pager, or pushed on its
    // navigation controller.
    std::shared_ptr<HostViewController> pager;
};

TEST_P(NewsTabsTest, WithoutASchoolBothRequestsSendAndSignZero)
{
    // Stores only the student id, with no school saved, so both requests go out with school_id
    // "0".
    defaults().setObject(kStudentId, "id");
    auto tab = openTab();
    ASSERT_TRUE(tab);
    for (const auto& path : { kBannerPath, kNewsPath }) {
        const auto request = lastOfType(path);
        ASSERT_TRUE(request) << path;
        EXPECT_EQ(request->status, 200) << path; // signed over "0"
        EXPECT_EQ(request->field("school_id"), "0");
    }
    EXPECT_EQ(tab->scrollView()->frame(), (ui::Rect { 0, 0, 320, 138 }));
    // The tab's view has the screen's size when it loads.
    const auto screen = ui::Screen::main().size;
    // The table starts below the 138-high carousel; on a 320 by 568 screen it would be 320 by 322.
    EXPECT_EQ(tab->MessageTableView()->frame(), (ui::Rect { 0, 138, screen.width, screen.height - 246 }));
}

TEST_P(NewsTabsTest, ShowsTheSchoolsBannerAndNews)
{
    signIn();
    auto tab = openTab();
    ASSERT_TRUE(tab);
    EXPECT_EQ(lastOfType(kNewsPath)->field("school_id"), "1");
    // The default banner answer gives two images, and the carousel starts turning.
    EXPECT_EQ(tab->scrollView()->imageArray().size(), 2u);
    EXPECT_TRUE(tab->scrollView()->isTurning());
    // The default news answer gives five rows.
    ASSERT_EQ(tab->DataArray().size(), 5u);
    auto cell = std::dynamic_pointer_cast<SchoolTableViewCell>(
        tab->MessageTableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "cell");
    EXPECT_EQ(cell->titltLabel->text(), tab->DataArray()[0]->title);
    EXPECT_EQ(cell->contentLabel->numberOfLines(), 2);
    // Each news row is 80 high, and its content label holds two lines.
    EXPECT_EQ(tab->MessageTableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 80);
}

TEST_P(NewsTabsTest, BothPullsReplaceTheWholeList)
{
    signIn();
    auto tab = openTab();
    ASSERT_TRUE(tab);
    scriptNews(Json::parse(R"([{"title":"甲"},{"title":"乙"}])"));
    tab->refreshHeader()->beginRefreshing();
    settle();
    // The header pull replaces the five default rows with the two in the reply.
    EXPECT_EQ(titles(*tab), (std::vector<std::string> { "甲", "乙" }));
    EXPECT_FALSE(tab->refreshHeader()->isRefreshing());

    scriptNews(Json::parse(R"([{"title":"丙"}])"));
    tab->refreshFooter()->beginRefreshing();
    settle();
    // The footer pull also replaces the list rather than appending to it.
    EXPECT_EQ(titles(*tab), (std::vector<std::string> { "丙" }));
    EXPECT_FALSE(tab->refreshFooter()->isRefreshing());
    // The footer's request still sends this tab's type.
    EXPECT_EQ(lastOfType(kNewsPath)->field("type"), GetParam().type);

    scriptNews(Json::array());
    tab->refreshFooter()->beginRefreshing();
    settle();
    // An empty reply clears the list, unlike the other replies below, which keep it.
    EXPECT_TRUE(tab->DataArray().empty());
    EXPECT_EQ(tab->MessageTableView()->numberOfRowsInSection(0), 0);
}

TEST_P(NewsTabsTest, OtherNewsRepliesKeepTheRowsAndEndBothRefreshes)
{
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        std::string alert;
    };
    const std::vector<Case> cases {
        { "object", ScriptedAnswer::json({ { "error", 1 } }), "" },
        { "failure", ScriptedAnswer::withStatus(500), "" },
        { "no reply", ScriptedAnswer::empty(), testsupport::kServerTimeoutAlert },
    };
    signIn();
    auto tab = openTab();
    ASSERT_TRUE(tab);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().script(kNewsPath, c.answer);
        tab->refreshHeader()->beginRefreshing();
        settle();
        // The five default rows survive every one of these replies.
        EXPECT_EQ(tab->DataArray().size(), 5u);
        EXPECT_FALSE(tab->refreshHeader()->isRefreshing());
        EXPECT_FALSE(tab->refreshFooter()->isRefreshing());
        EXPECT_EQ(visibleAlert(), c.alert);
        // Only the timeout shows an alert, and it is dismissed so it does not cover the next case.
        if (!c.alert.empty())
            tapAlert("确定");
    }
}

TEST_P(NewsTabsTest, BannerRepliesThatAreNoListLeaveTheCarouselEmpty)
{
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        std::string alert;
    };
    const std::vector<Case> cases {
        { "object", ScriptedAnswer::json({ { "error", 1 } }), "" },
        { "failure", ScriptedAnswer::withStatus(500), "" },
        { "no reply", ScriptedAnswer::empty(), testsupport::kServerTimeoutAlert },
        { "empty list", ScriptedAnswer::json(Json::array()), "" },
    };
    signIn();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens a new pager and scripts the banner answer before this tab loads.
        auto tab = openTab([&] { server().script(kBannerPath, c.answer); });
        ASSERT_TRUE(tab);
        EXPECT_TRUE(tab->scrollView()->imageArray().empty());
        EXPECT_FALSE(tab->scrollView()->isTurning());
        EXPECT_EQ(visibleAlert(), c.alert);
        if (!c.alert.empty())
            tapAlert("确定");
        // Tapping an empty carousel pushes nothing, so the pager stays on top.
        ASSERT_TRUE(tapView(*tab->scrollView()));
        EXPECT_EQ(navigation()->topViewController(), pager);
    }
}

TEST_P(NewsTabsTest, ARowOpensItsPageWithItsTitle)
{
    signIn();
    auto tab = openTab();
    ASSERT_TRUE(tab);
    const auto& second = tab->DataArray()[1];
    ASSERT_TRUE(tap(second->title));
    auto page = pushedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, second->title);
    // A news row without a url opens an empty address.
    EXPECT_EQ(page->url, second->url.value_or(""));
    // The page is pushed on the pager's navigation controller.
    EXPECT_EQ(page->navigationController(), pager->navigationController());
}

TEST_P(NewsTabsTest, ABannerOpensItsPageWithAnEmptyTitle)
{
    signIn();
    auto tab = openTab([&] {
        server().script(kBannerPath, ScriptedAnswer::json(Json::parse(R"([
            {"banner_pic":"apps/demo/b1.png","url":"http://127.0.0.1:1/b1.html"},
            {"banner_pic":null,"url":"http://127.0.0.1:1/b2.html"}])")));
    });
    ASSERT_TRUE(tab);
    auto carousel = tab->scrollView();
    ASSERT_EQ(carousel->imageArray().size(), 2u);
    // Two banners: the pages either side show the same one, and the turn wraps.
    ASSERT_EQ(carousel->curImageArray().size(), 3u);
    // The three current images are the previous, current and next page; with two banners, both
    // neighbours of page 0 are banner 1.
    EXPECT_EQ(carousel->curImageArray()[0], carousel->curImageArray()[2]);
    advance(CycleScrollView::kTurnInterval);
    // One turn interval moves the carousel to page 1, the banner with no picture.
    ASSERT_EQ(carousel->curPage(), 1);

    // The page without a picture still takes the tap.
    ASSERT_TRUE(tapView(*carousel));
    auto page = pushedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "");
    // A banner opens its url as given, without joining the API root.
    EXPECT_EQ(page->url, "http://127.0.0.1:1/b2.html");
    navigation()->popViewController(false);
    navigation()->finishPendingTransition();
    advance(CycleScrollView::kTurnInterval);
    // Another interval wraps the carousel from page 1 back to page 0.
    EXPECT_EQ(carousel->curPage(), 0);
}

// Test names end in type1 or type2, taken from the tab's type.
INSTANTIATE_TEST_SUITE_P(Types, NewsTabsTest,
                         ::testing::Values(Tab { 0, "1", "LookSchoolViewController" },
                                           Tab { 1, "2", "LookAllSchoolViewController" }),
                         [](const auto& info) { return "type" + info.param.type; });

} // namespace

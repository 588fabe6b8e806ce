// The app recommendations: the seven app-store actions as they go out, the
// tabs and their replies, row taps with their click events and links, the
// banner and the usage beacon.

#include "Tests/Home/AppStoreTest.h"

#include "Class/Home/AppStore/AppSearchViewController.h"
#include "Class/Home/AppStore/NewPlayAppViewController.h"
#include "Class/Home/AppStore/listViewController.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Class/Core/Web/KXHtmlViewController.h"

#include "Platform/Foundation/Settings.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using appstoretest::apps;
using appstoretest::AppStoreTest;
using appstoretest::pathOf;
using foundation::Json;
using refserver::ScriptedAnswer;

// The usage beacon's path; only the beacon test asks for it, and it expects no request here until
// a student is signed in.
const std::string kBeaconPath = refserver::schoolActionPath("Gather/gatherData");
// The four tab actions in tab order, so index i names the action that tabButtons()[i] loads; the
// row-tap test scripts each tab through this.
const char* const kTabActions[] = { appstore::kGoodApps, appstore::kIspApps, appstore::kClazz2Apps, appstore::kHotApps };

// Each test shows its own screen through open(); the helpers below all read the screen last
// opened.
class NewPlayAppTest : public AppStoreTest {
protected:
    // Pushes a new screen on each call and replaces the one kept, so a test that opens again must
    // pop the earlier screen itself.
    std::shared_ptr<NewPlayAppViewController> open()
    {
        screen = show(std::make_shared<NewPlayAppViewController>());
        return screen;
    }

    // at() throws on an index past the four tabs instead of reading beyond them.
    void tapTab(int tab) { tapView(screen->tabButtons().at(static_cast<size_t>(tab)).get()); }

    // Names from the screen's model array, not from its cells; a reply can change this list while
    // tableRows() still counts the rows on screen.
    std::vector<std::string> rowNames() const
    {
        std::vector<std::string> names;
        for (const auto& app : screen->array)
            names.push_back(app->name);
        return names;
    }

    // Section 0 only, the one section the app list has.
    int tableRows() const { return screen->tableview1->numberOfRowsInSection(0); }

    std::shared_ptr<NewPlayAppViewController> screen;
};

// Tab 0 loads on open, so only tabs 1 to 3 are tapped; search's cancelMessage sends the 课程 search,
// and a list with id 11 sends the by-category request, which makes seven actions in all.
TEST_F(NewPlayAppTest, TheSevenActionsGoToTheAppStorePathWithTheirFieldsAndAnAcceptedSign)
{
    open();
    settle(); // the load's HUD covers the tabs until the reply
    for (int tab = 1; tab < 4; ++tab) {
        tapTab(tab);
        settle();
    }
    auto search = show(std::make_shared<AppSearchViewController>());
    search->searchText->setText("课程");
    search->cancelMessage();
    auto list = std::make_shared<listViewController>();
    list->setId1("11");
    show(list);
    settle();

    // The largest signed 64-bit value, which every first-page request sends as min_id.
    const std::string maxId = "9223372036854775807";
    const struct {
        const char* action;
        std::vector<std::pair<std::string, std::string>> fields;
    } table[] = {
        { appstore::kIosAds, {} },
        { appstore::kGoodApps, { { "min_id", maxId } } },
        { appstore::kIspApps, { { "min_id", maxId } } },
        { appstore::kClazz2Apps, { { "min_id", maxId } } },
        { appstore::kHotApps, { { "min_id", maxId } } },
        { appstore::kAppsByClazz, { { "clazz_id", "11" }, { "min_id", maxId } } },
        { appstore::kPlaySeek, { { "name", "课程" } } },
    };
    // Fields are compared as an ordered list: the action's own fields, then timestamp, then sign,
    // with nothing extra; the timestamp is read from the request itself and the sign is the MD5 of
    // that timestamp followed by the SIGNING_KEY setting.
    for (const auto& row : table) {
        const auto request = server().lastRequestTo(pathOf(row.action));
        ASSERT_TRUE(request) << row.action;
        EXPECT_EQ(request->path, std::string("appstore/index.php/Mobile/") + row.action);
        EXPECT_EQ(request->status, 200) << row.action << ": the server refused the sign";
        auto expected = row.fields;
        const auto timestamp = request->field("timestamp");
        expected.emplace_back("timestamp", timestamp);
        expected.emplace_back("sign", HelpUtil::md5String(timestamp + foundation::Settings::get("SIGNING_KEY")));
        EXPECT_EQ(request->fields, expected) << row.action;
    }
}

TEST_F(NewPlayAppTest, TheScreenIsBuiltInItsPlaces)
{
    open();
    settle();
    EXPECT_EQ(screen->topImageView->frame(), (ui::Rect { 0, 0, 320, 138 }));
    // Measured on the screen-sized view as it loads, the list reaches the bottom under the bar.
    const auto bounds = screen->view()->bounds();
    // The list starts at 190, just under the tabs, and is 255 points shorter than the screen; on a
    // 480-point screen that is 225 tall, ending at 415.
    EXPECT_EQ(screen->tableview1->frame(), (ui::Rect { 0, 190, bounds.width(), ui::Screen::main().size.height - 255 }));
    EXPECT_NEAR(screen->tableview1->frame().maxY(), bounds.height(), 1);
    // Four tabs share the width less a 10-point margin on each side: at 320 wide each is 75, at x
    // 10, 85, 160 and 235.
    const double width = (bounds.width() - 20) / 4;
    ASSERT_EQ(screen->tabButtons().size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const auto& button = *screen->tabButtons()[static_cast<size_t>(i)];
        EXPECT_EQ(button.frame(), (ui::Rect { 10 + i * width, 150, width, 30 })) << i;
        EXPECT_EQ(button.isSelected(), i == 0) << i;
    }
    EXPECT_EQ(screen->searchBarButton()->currentImage()->name(), "ic_menu_search");
    // The demo's featured tab: its apps in reply order with their stars.
    ASSERT_FALSE(screen->array.empty());
    // The reference server's demo list, answered when nothing is scripted for the featured tab.
    EXPECT_EQ(screen->array.front()->name, "扫描全能");
    auto cell = cellAt(*screen->tableview1, 0);
    EXPECT_EQ(cell->reuseIdentifier(), "BBSItem");
    // Stars sit right of the icon, at 80 across and 50 down in the row.
    auto* stars = AppRow::starsOf(*cell);
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->frame(), (ui::Rect { 80, 50, 75, 15 }));
    ASSERT_TRUE(downloadButtonOf(*cell));
    // The first row's 下载 carries tag 0.
    EXPECT_EQ(downloadButtonOf(*cell)->tag(), 0);
}

TEST_F(NewPlayAppTest, ALateReplyOfATabNoLongerShownIsDroppedAndOnlyItsHudGoes)
{
    // This answer is held back until releaseAnswers, while the third tab's answer goes out at
    // once.
    const auto late = server().scriptHeld(pathOf(appstore::kGoodApps), ScriptedAnswer::json(apps({ 1, 2 })));
    server().script(pathOf(appstore::kClazz2Apps), ScriptedAnswer::json(apps({ 30, 31, 32 })));
    open();
    // Pressed directly: the load's HUD covers the tabs, so no finger switches
    // tabs while the first reply is out; this is the guard against its late reply.
    screen->tabButtons().at(2)->sendActionsForControlEvents(ui::ControlEvents::TouchUpInside);
    // tagg follows the tab last pressed, so the screen now counts itself on the third tab.
    EXPECT_EQ(screen->tagg, 2);
    EXPECT_TRUE(screen->tabButtons()[2]->isSelected());
    EXPECT_FALSE(screen->tabButtons()[0]->isSelected());
    // The first tab's reply lands once the third's has been shown.
    ASSERT_TRUE(settleBesideHeld());
    ASSERT_EQ(rowNames(), (std::vector<std::string> { "App 30", "App 31", "App 32" }));
    server().releaseAnswers(late);
    settle();
    // Status 200 shows the late reply did arrive, so unchanged rows mean the screen dropped it
    // rather than never received it.
    EXPECT_EQ(server().lastRequestTo(pathOf(appstore::kGoodApps))->status, 200) << "the late reply was sent";
    EXPECT_EQ(rowNames(), (std::vector<std::string> { "App 30", "App 31", "App 32" }));
    EXPECT_EQ(tableRows(), 3);
    // The late reply still took down the HUD its own request had raised.
    EXPECT_EQ(hudsOn(*screen->view()), 0u);
}

TEST_F(NewPlayAppTest, TappingTheSelectedTabLoadsItAgain)
{
    open();
    settle();
    const auto before = requestCount(pathOf(appstore::kGoodApps));
    tapTab(0);
    settle();
    // Tapping the tab already selected sends one more request and keeps it selected.
    EXPECT_EQ(requestCount(pathOf(appstore::kGoodApps)), before + 1);
    EXPECT_TRUE(screen->tabButtons()[0]->isSelected());
}

TEST_F(NewPlayAppTest, BothPullsSendTheFirstPageAndReplaceTheRows)
{
    open();
    settle();
    tapTab(3);
    settle();
    for (bool down : { true, false }) {
        server().script(pathOf(appstore::kHotApps), ScriptedAnswer::json(apps({ 7 })));
        // Both controls are taken as their common RefreshView, so one reference serves the pull
        // down and the pull up.
        auto& control = down ? static_cast<ui::RefreshView&>(*screen->refreshHeader())
                             : static_cast<ui::RefreshView&>(*screen->refreshFooter());
        control.beginRefreshing();
        EXPECT_TRUE(control.isRefreshing());
        settle();
        // The pull up sends the same first-page min_id as the pull down, so it replaces the rows
        // instead of adding a page.
        EXPECT_EQ(server().lastRequestTo(pathOf(appstore::kHotApps))->field("min_id"), "9223372036854775807");
        EXPECT_EQ(rowNames(), (std::vector<std::string> { "App 7" })) << (down ? "down" : "up");
        EXPECT_FALSE(screen->refreshHeader()->isRefreshing());
        EXPECT_FALSE(screen->refreshFooter()->isRefreshing());
        EXPECT_EQ(hudsOn(*screen->view()), 0u);
    }
}

// Any 200 reply without a non-empty list leaves the screen with no apps, a 500 keeps the rows it
// had, and neither shows an alert.
TEST_F(NewPlayAppTest, NoReplyEmptiesTheListWithoutAnAlertAndAFailureEndsTheWaiting)
{
    open();
    settle();
    ASSERT_GT(tableRows(), 0);
    const struct {
        const char* name;
        ScriptedAnswer answer;
        bool empties;
    } table[] = {
        { "no reply", ScriptedAnswer::empty(), true },
        { "an object", ScriptedAnswer::json({ { "error", 1 } }), true },
        { "an empty list", ScriptedAnswer::json(Json::array()), true },
        { "a failure", ScriptedAnswer::withStatus(500), false },
    };
    for (const auto& row : table) {
        // Each case starts again from two known rows, so a change in the count comes from that
        // case's answer alone.
        server().script(pathOf(appstore::kGoodApps), ScriptedAnswer::json(apps({ 1, 2 })));
        tapTab(0);
        settle();
        ASSERT_EQ(tableRows(), 2) << row.name;
        server().script(pathOf(appstore::kGoodApps), row.answer);
        screen->refreshHeader()->beginRefreshing();
        settle();
        EXPECT_EQ(tableRows(), row.empties ? 0 : 2) << row.name;
        EXPECT_EQ(screen->array.size(), row.empties ? 0u : 2u) << row.name;
        EXPECT_EQ(hudsOn(*screen->view()), 0u) << row.name;
        EXPECT_FALSE(screen->refreshHeader()->isRefreshing()) << row.name;
        EXPECT_FALSE(ui::AlertView::visible()) << row.name;
    }
}

TEST_F(NewPlayAppTest, ARowTapRecordsTheTabsEventAndOpensTheLinkWhileDownloadOnlyOpens)
{
    // One code per tab in tab order; a row tap records the code followed by the app id as the
    // resource, and the screen's class name followed by the code as ClassNameID.
    const char* const codes[] = { "141110", "141210", "141310", "141410" };
    open();
    // The first tab's own load must be answered before the tab is scripted and
    // tapped again, or its demo list could arrive last and replace the script's.
    settle();
    for (int tab = 0; tab < 4; ++tab) {
        // Row 1 holds the second app; its appid is "9" and its number, so on tab 2 it is "962",
        // recorded as resource "141310962".
        server().script(pathOf(kTabActions[tab]), ScriptedAnswer::json(apps({ 50 + tab, 60 + tab })));
        tapTab(tab);
        settle();
        const std::string appid = "9" + std::to_string(60 + tab);
        const auto eventsBefore = clickEvents().size();
        const auto openedBefore = opened().size();

        tapRow(*screen->tableview1, 1);
        const auto events = clickEvents();
        ASSERT_EQ(events.size(), eventsBefore + 1) << tab;
        EXPECT_EQ(events.back().resourceId, codes[tab] + appid);
        EXPECT_EQ(events.back().eventType, "3");
        EXPECT_EQ(events.back().classNameId, std::string("NewPlayAppViewController") + codes[tab]);
        ASSERT_EQ(opened().size(), openedBefore + 1);
        EXPECT_EQ(opened().back(), linkFor(appid));

        auto cell = cellAt(*screen->tableview1, 1);
        ASSERT_TRUE(cell) << tab;
        // 下载 opens the same link as the row but adds no click event.
        tapView(downloadButtonOf(*cell));
        EXPECT_EQ(clickEvents().size(), eventsBefore + 1) << "下载 records nothing";
        ASSERT_EQ(opened().size(), openedBefore + 2);
        EXPECT_EQ(opened().back(), linkFor(appid));
    }
}

TEST_F(NewPlayAppTest, AnAppWithoutANumericIdOpensNothing)
{
    // One appid has a letter and the other has none, so neither row has a link to open.
    server().script(pathOf(appstore::kGoodApps),
                    ScriptedAnswer::json(Json::array({ { { "name", "坏" }, { "appid", "12a" } }, { { "name", "空" } } })));
    open();
    settle();
    for (int row = 0; row < 2; ++row)
        tapRow(*screen->tableview1, row);
    EXPECT_TRUE(opened().empty());
}

TEST_F(NewPlayAppTest, TheBannerShowsOnlyAListOfItemsAndATapOpensItsPage)
{
    const struct {
        const char* name;
        ScriptedAnswer answer;
        int items;
        const char* alert; // message of the alert shown, "" none
    } table[] = {
        { "a list", ScriptedAnswer::json(Json::array({ { { "pic", "" }, { "url", "http://127.0.0.1:1/a" } },
                                                        { { "pic", "" }, { "url", "http://127.0.0.1:1/b" } } })),
          2, "" },
        { "an object", ScriptedAnswer::json({ { "error", 1 } }), 0, "" },
        { "an empty list", ScriptedAnswer::json(Json::array()), 0, "" },
        { "no reply", ScriptedAnswer::empty(), 0, testsupport::kServerTimeoutMessage },
        { "a failure", ScriptedAnswer::withStatus(500), 0, "网络错误" },
    };
    for (const auto& row : table) {
        // Clears an alert left over from the previous case so only this case's alert is checked.
        ui::AlertView::removeAll();
        server().script(pathOf(appstore::kIosAds), row.answer);
        open();
        settle();
        const auto& pages = screen->topImageView->imageArray();
        EXPECT_EQ(pages.empty() ? 0 : static_cast<int>(pages.size()), row.items) << row.name;
        auto alert = ui::AlertView::visible();
        if (std::string(row.alert).empty()) {
            EXPECT_FALSE(alert) << row.name;
        } else {
            ASSERT_TRUE(alert) << row.name;
            EXPECT_EQ(alert->title(), "提示");
            EXPECT_EQ(alert->message(), row.alert);
        }
        // The alert is closed first so the later tap reaches the banner and not the alert.
        if (alert)
            tapAlert("确定");
        // The second item turns up after one turn; a tap where there is no item opens nothing.
        advance(CycleScrollView::kTurnInterval + 1);
        tapView(screen->topImageView.get());
        navigation->finishPendingTransition();
        const bool opens = row.items > 1;
        auto page = std::dynamic_pointer_cast<KXHtmlViewController>(navigation->topViewController());
        EXPECT_EQ(page != nullptr, opens) << row.name;
        if (page) {
            EXPECT_EQ(page->name, "应用详情");
            EXPECT_EQ(page->url, "http://127.0.0.1:1/b");
            // Pops the detail page; the pop below then removes this case's screen before the next
            // case opens one.
            navigation->popViewController(false);
        }
        navigation->popViewController(false);
        navigation->finishPendingTransition();
        settle();
    }
}

TEST_F(NewPlayAppTest, TheBeaconGoesOnlyForASignedInStudent)
{
    open();
    settle();
    EXPECT_EQ(requestCount(kBeaconPath), 0u);
    // Pops the unsigned screen so the second open starts on a fresh one after sign-in.
    navigation->popViewController(false);
    signIn();
    open();
    settle();
    const auto beacon = server().lastRequestTo(kBeaconPath);
    ASSERT_TRUE(beacon);
    EXPECT_EQ(beacon->field("type"), "6");
    // The beacon carries the student id of the account signIn() signs in with.
    EXPECT_EQ(beacon->field("student_id"), "1024");
    EXPECT_EQ(beacon->status, 200);
}

TEST_F(NewPlayAppTest, TheSearchButtonOpensTheAppSearch)
{
    open();
    settle();
    tapView(screen->searchBarButton().get());
    // The push animates, so the transition is finished before the top controller is read.
    navigation->finishPendingTransition();
    EXPECT_TRUE(std::dynamic_pointer_cast<AppSearchViewController>(navigation->topViewController()));
}

} // namespace

// The further app lists: the category list and its paging, the hot apps, the
// featured-and-categories screen and the popular apps.

#include "Tests/Home/AppStoreTest.h"

#include "Class/Home/AppStore/APPGameViewController.h"
#include "Class/Home/AppStore/JingXuanViewController.h"
#include "Class/Home/AppStore/KorvelAPPViewController.h"
#include "Class/Home/AppStore/listViewController.h"

namespace {

using appstoretest::apps;
using appstoretest::AppStoreTest;
using appstoretest::pathOf;
using foundation::Json;
using refserver::ScriptedAnswer;

// The largest signed 64-bit integer, as text. The lists send it as min_id for their first page, so
// no app id lies above it.
const std::string kMaxId = "9223372036854775807";

class AppListsTest : public AppStoreTest {
protected:
    // Reads the min_id form field of the latest request that the reference server logged for the
    // action.
    std::string lastMinId(const char* action) { return server().lastRequestTo(pathOf(action))->field("min_id"); }

    // Reduces the models to their names, so that a whole list and its order can be compared in one
    // assertion.
    static std::vector<std::string> names(const std::vector<listAppPtr>& list)
    {
        std::vector<std::string> out;
        for (const auto& app : list)
            out.push_back(app->name);
        return out;
    }
};

TEST_F(AppListsTest, TheCategoryListPagesByTheLastIdAndKeepsItAfterAnEmptyReply)
{
    // The first page holds ids 130 and 120. Until that reply is settled the table stays hidden, as
    // the next check expects.
    server().script(pathOf(appstore::kAppsByClazz), ScriptedAnswer::json(apps({ 130, 120 })));
    auto list = std::make_shared<listViewController>();
    list->setId1("11");
    show(list);
    EXPECT_TRUE(list->tableview1->isHidden());
    settle();
    // The first load asks below kMaxId. The footer load after it is expected to ask below 120, the
    // last id of that page.
    EXPECT_EQ(lastMinId(appstore::kAppsByClazz), kMaxId);
    EXPECT_EQ(server().lastRequestTo(pathOf(appstore::kAppsByClazz))->field("clazz_id"), "11");
    EXPECT_FALSE(list->tableview1->isHidden());
    EXPECT_TRUE(list->emptyView()->isHidden());

    server().script(pathOf(appstore::kAppsByClazz), ScriptedAnswer::json(apps({ 110 })));
    // A footer load appends: app 110 follows the two rows already shown, giving 130, 120, 110.
    list->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(lastMinId(appstore::kAppsByClazz), "120");
    EXPECT_EQ(names(list->array), (std::vector<std::string> { "App 130", "App 120", "App 110" }));

    // Three replies that bring no apps: an empty JSON list, no body at all, and HTTP 500. After
    // each header refresh the three rows are expected to remain, with no HUD left on the view and
    // the header no longer refreshing.
    for (auto answer : { ScriptedAnswer::json(Json::array()), ScriptedAnswer::empty(), ScriptedAnswer::withStatus(500) }) {
        server().script(pathOf(appstore::kAppsByClazz), answer);
        list->refreshHeader()->beginRefreshing();
        settle();
        EXPECT_EQ(list->array.size(), 3u);
        EXPECT_EQ(hudsOn(*list->view()), 0u);
        EXPECT_FALSE(list->refreshHeader()->isRefreshing());
    }
    // This refresh is answered by the demo data. It still sends 110, the last id loaded, so the
    // three empty replies left the paging key alone.
    list->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(lastMinId(appstore::kAppsByClazz), "110") << "the paging key outlives empty replies";
    EXPECT_EQ(list->tableview1->numberOfRowsInSection(0), static_cast<int>(list->array.size()));
}

TEST_F(AppListsTest, NoDataShowsExactlyWhileTheCategoryHasNoApps)
{
    // An error object counts as no data, just as an empty list does. Only real apps hide the empty
    // view.
    const struct {
        const char* name;
        ScriptedAnswer answer;
        bool noData;
    } table[] = {
        { "an empty list", ScriptedAnswer::json(Json::array()), true },
        { "an object", ScriptedAnswer::json({ { "error", 1 } }), true },
        { "apps", ScriptedAnswer::json(apps({ 3 })), false },
    };
    for (const auto& row : table) {
        server().script(pathOf(appstore::kAppsByClazz), row.answer);
        auto list = show(std::make_shared<listViewController>());
        settle();
        // The empty view and the table are expected to show in turn, never both at once.
        EXPECT_EQ(list->emptyView()->isHidden(), !row.noData) << row.name;
        EXPECT_EQ(list->tableview1->isHidden(), row.noData) << row.name;
        // Popped without animation, so that each row starts from a freshly shown screen.
        navigation->popViewController(false);
    }
}

// No reply is scripted here, so the reference server's demo data answers. Category 11 holds 25
// apps in pages of ten, giving 10, 20 and then 25 rows. A footer load past the end leaves 25.
TEST_F(AppListsTest, TheDemoCategoryGrowsPageByPage)
{
    auto list = std::make_shared<listViewController>();
    list->setId1("11");
    show(list);
    settle();
    for (size_t expected : { 10u, 20u, 25u, 25u }) {
        EXPECT_EQ(list->array.size(), expected);
        list->refreshFooter()->beginRefreshing();
        settle();
    }
    // Laid out first so the table builds its visible cells; otherwise cellForRowAtIndexPath would
    // have no cell to tap.
    window().layoutIfNeeded();
    EXPECT_TRUE(tapView(list->tableview1->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).get()));
    EXPECT_EQ(opened(), (std::vector<std::string> { linkFor("910001125") }));
}

// Both hot lists request kHotApps. Every request, whether from the header or the footer, is
// expected to carry kMaxId, so these lists never page forward.
TEST_F(AppListsTest, TheHotListsAlwaysAskForTheFirstPage)
{
    auto korvel = show(std::make_shared<KorvelAPPViewController>());
    settle();
    korvel->refreshFooter()->beginRefreshing();
    settle();
    for (const auto& request : server().requestsTo(pathOf(appstore::kHotApps)))
        EXPECT_EQ(request.field("min_id"), kMaxId);
    EXPECT_EQ(korvel->heightForRowAtIndexPath(*korvel->tableview1, ui::IndexPath::forRow(0, 0)), 60);
    ASSERT_FALSE(korvel->array.empty());
    // Unlike the category list, a hot list is expected to drop all its rows on an empty reply to a
    // header refresh, and to leave no HUD behind.
    server().script(pathOf(appstore::kHotApps), ScriptedAnswer::empty());
    korvel->refreshHeader()->beginRefreshing();
    settle();
    EXPECT_EQ(korvel->tableview1->numberOfRowsInSection(0), 0);
    EXPECT_EQ(hudsOn(*korvel->view()), 0u);

    auto game = show(std::make_shared<APPGameViewController>());
    settle();
    ASSERT_FALSE(game->array.empty());
    game->refreshHeader()->beginRefreshing();
    settle();
    for (const auto& request : server().requestsTo(pathOf(appstore::kHotApps)))
        EXPECT_EQ(request.field("min_id"), kMaxId);
    // The same empty reply on the popular list, this time to a footer load, also empties it and
    // ends the footer's refreshing.
    server().script(pathOf(appstore::kHotApps), ScriptedAnswer::empty());
    game->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(game->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(hudsOn(*game->tableView()), 0u);
    EXPECT_FALSE(game->refreshFooter()->isRefreshing());
}

TEST_F(AppListsTest, TheFeaturedListReloadsOnEachReturnAndListsEachAppOnce)
{
    auto featured = std::make_shared<JingXuanViewController>();
    featured->name = "精选应用";
    show(featured);
    settle();
    // The first load's row count. The reload on return must reproduce it rather than add to it.
    const auto count = featured->temp.size();
    ASSERT_GT(count, 0u);
    EXPECT_TRUE(tap("分类"));
    EXPECT_FALSE(featured->fenleiView->isHidden());
    EXPECT_TRUE(featured->jingxuanview->isHidden());
    EXPECT_TRUE(tap("精选"));
    settle();
    // Two kGoodApps requests: one on showing the screen and one on switching back to "精选".
    EXPECT_EQ(requestCount(pathOf(appstore::kGoodApps)), 2u);
    EXPECT_EQ(featured->temp.size(), count);
    EXPECT_EQ(featured->tableview1->numberOfRowsInSection(0), static_cast<int>(count));
    EXPECT_TRUE(featured->fenleiView->isHidden());
}

TEST_F(AppListsTest, CategoryButtonThreeOpensOnlineShoppingToolsWithId13)
{
    auto featured = std::make_shared<JingXuanViewController>();
    // indexb of 1 makes the category panel show as soon as the screen appears, without a tap on
    // "分类".
    featured->indexb = 1;
    show(featured);
    EXPECT_FALSE(featured->fenleiView->isHidden());
    auto* button = dynamic_cast<ui::Button*>(featured->fenleiView->viewWithTag(3));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), (ui::Rect { 20, 150, 135, 135 }));
    tapView(button);
    // Completes the push, so the new list is already the top controller when it is read.
    navigation->finishPendingTransition();
    auto list = std::dynamic_pointer_cast<listViewController>(navigation->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->title(), "网购工具");
    EXPECT_EQ(list->id1, "13");
    // The pushed list loads on settling and sends the id1 it was given as clazz_id.
    settle();
    EXPECT_EQ(server().lastRequestTo(pathOf(appstore::kAppsByClazz))->field("clazz_id"), "13");
}

} // namespace

// The star places of the recommendation and search rows: each rating shows
// five stars, a half step included, reached by the tabs and the search as a
// finger reaches them.

#include "Tests/Home/AppStoreTest.h"
#include "Tests/Home/StarsShown.h"

#include "Class/Home/AppStore/AppSearchViewController.h"
#include "Class/Home/AppStore/NewPlayAppViewController.h"

#include <string>
#include <vector>

namespace {

using appstoretest::AppStoreTest;
using appstoretest::pathOf;
using foundation::Json;
using refserver::ScriptedAnswer;

const struct {
    double hot;
    const char* shown; // star by star: 'F' full, 'E' empty, '-' no picture
} kRatings[] = {
    { 0, "EEEEE" }, { 0.5, "EEEEE" }, { 1.5, "FEEEE" }, { 3, "FFFEE" }, { 4.5, "FFFFE" }, { 5, "FFFFF" },
};

Json ratedApps()
{
    auto list = Json::array();
    int id = 1;
    for (const auto& rating : kRatings) {
        list.push_back({ { "id", id }, { "name", "App " + std::to_string(id) }, { "logo", "" },
                         { "hot", rating.hot }, { "appid", "9" + std::to_string(id) } });
        ++id;
    }
    return list;
}

// The recommendation and search rows name no half star.
const hometest::StarPictures kRowStars { "XINGXING", std::nullopt, "XINGXING2" };

class AppRowStarsTest : public AppStoreTest {
protected:
    void expectRatedRows(ui::TableView& table)
    {
        ASSERT_EQ(table.numberOfRowsInSection(0), static_cast<int>(std::size(kRatings)));
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            // Scrolled into sight as a finger would: the table builds only the rows it shows.
            table.scrollToRowAtIndexPath(ui::IndexPath::forRow(row, 0), ui::TableViewScrollPosition::None, false);
            auto cell = cellAt(table, row);
            ASSERT_TRUE(cell);
            const auto* stars = AppRow::starsOf(*cell);
            ASSERT_TRUE(stars);
            const auto& rating = kRatings[row];
            EXPECT_EQ(hometest::starsShown(*stars, kRowStars), rating.shown) << "hot " << rating.hot;
        }
    }
};

TEST_F(AppRowStarsTest, EveryRatingFillsFiveStarPlacesInTheRecommendationsAndTheSearch)
{
    server().script(pathOf(appstore::kHotApps), ScriptedAnswer::json(ratedApps()));
    server().script(pathOf(appstore::kPlaySeek), ScriptedAnswer::json(ratedApps()));
    auto recommendations = show(std::make_shared<NewPlayAppViewController>());
    settle(); // the first tab's HUD covers the tabs until its reply
    ASSERT_TRUE(tapView(recommendations->tabButtons().at(3).get())); // the hot apps' picture tab
    settle();
    {
        SCOPED_TRACE("the hot tab");
        expectRatedRows(*recommendations->tableview1);
    }

    ASSERT_TRUE(tapPicture("ic_menu_search"));
    navigation->finishPendingTransition();
    auto search = std::dynamic_pointer_cast<AppSearchViewController>(navigation->topViewController());
    ASSERT_TRUE(search);
    ASSERT_TRUE(tap("请输入应用名称"));
    type("App");
    ASSERT_TRUE(tap("搜索"));
    settle();
    SCOPED_TRACE("the search");
    expectRatedRows(*search->AppTableView);
}

} // namespace

// The stars of every app list, as its rows name their pictures: the
// recommendation and search rows name "XINGXING", no half star ("") and
// "XINGXING2", so a half step leaves its place empty; the further lists name
// "2.png", "1.png" and "0.png". Each list is reached as a finger reaches it.

#include "Tests/Home/AppStoreTest.h"
#include "Tests/Home/StarsShown.h"

#include "Class/Home/AppStore/APPGameViewController.h"
#include "Class/Home/AppStore/AppSearchViewController.h"
#include "Class/Home/AppStore/JingXuanViewController.h"
#include "Class/Home/AppStore/KorvelAPPViewController.h"
#include "Class/Home/AppStore/NewPlayAppViewController.h"
#include "Class/Home/AppStore/listViewController.h"

#include <functional>
#include <string>

namespace {

using appstoretest::AppStoreTest;
using appstoretest::pathOf;
using foundation::Json;
using refserver::ScriptedAnswer;

// Star by star: 'F' full, 'H' half, 'E' empty, '-' no picture.
const struct {
    double hot;
    const char* withoutHalfStar; // a row that names "" as its half star
    const char* withHalfStar;    // a row that names a half-star picture
} kRatings[] = {
    { 0, "EEEEE", "EEEEE" },   { 0.5, "-EEEE", "HEEEE" }, { 1.5, "F-EEE", "FHEEE" },
    { 3, "FFFEE", "FFFEE" },   { 4.5, "FFFF-", "FFFFH" }, { 5, "FFFFF", "FFFFF" },
};

Json ratedApps()
{
    auto list = Json::array();
    int id = 1;
    for (const auto& rating : kRatings) {
        // The app id is appended: "9" before a temporary std::string draws a
        // false -Wrestrict from GCC 12 at -O2.
        list.push_back({ { "id", id }, { "name", "App " + std::to_string(id) }, { "logo", "" },
                         { "hot", rating.hot }, { "appid", std::string("9").append(std::to_string(id)) } });
        ++id;
    }
    return list;
}

const hometest::StarPictures kXingxingStars { "XINGXING", "", "XINGXING2" };
const hometest::StarPictures kNumberedStars { "2.png", "1.png", "0.png" };

class AppRowStarsTest : public AppStoreTest {
protected:
    void expectRatedRows(ui::TableView& table, const hometest::StarPictures& pictures)
    {
        ASSERT_EQ(table.numberOfRowsInSection(0), static_cast<int>(std::size(kRatings)));
        const bool namesHalfStar = pictures.half && !pictures.half->empty();
        for (int row = 0; row < table.numberOfRowsInSection(0); ++row) {
            // Scrolled into sight as a finger would: the table builds only the rows it shows.
            table.scrollToRowAtIndexPath(ui::IndexPath::forRow(row, 0), ui::TableViewScrollPosition::None, false);
            auto cell = cellAt(table, row);
            ASSERT_TRUE(cell);
            const auto* stars = AppRow::starsOf(*cell);
            ASSERT_TRUE(stars);
            const auto& rating = kRatings[row];
            EXPECT_EQ(hometest::starsShown(*stars, pictures), namesHalfStar ? rating.withHalfStar : rating.withoutHalfStar)
                << "hot " << rating.hot;
        }
    }

    std::shared_ptr<ui::TableView> openSearch()
    {
        auto search = show(std::make_shared<AppSearchViewController>());
        EXPECT_TRUE(tap("请输入应用名称"));
        type("App");
        EXPECT_TRUE(tap("搜索"));
        settle();
        return search->AppTableView;
    }
};

TEST_F(AppRowStarsTest, EveryListShowsTheStarPicturesItsRowsName)
{
    const struct {
        const char* list;
        const char* action; // the list's request, answered with the rated apps
        hometest::StarPictures pictures;
        std::function<std::shared_ptr<ui::TableView>()> open;
    } lists[] = {
        { "the recommendations' first tab", appstore::kGoodApps, kXingxingStars,
          [this] { return show(std::make_shared<NewPlayAppViewController>())->tableview1; } },
        { "the app search", appstore::kPlaySeek, kXingxingStars, [this] { return openSearch(); } },
        { "the featured apps", appstore::kGoodApps, kNumberedStars,
          [this] { return show(std::make_shared<JingXuanViewController>())->tableview1; } },
        { "the operator's hot apps", appstore::kHotApps, kNumberedStars,
          [this] { return show(std::make_shared<KorvelAPPViewController>())->tableview1; } },
        { "the popular apps", appstore::kHotApps, kNumberedStars,
          [this] { return show(std::make_shared<APPGameViewController>())->tableView(); } },
        { "a category", appstore::kAppsByClazz, kNumberedStars,
          [this] { return show(std::make_shared<listViewController>())->tableview1; } },
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.list);
        server().script(pathOf(list.action), ScriptedAnswer::json(ratedApps()));
        auto table = list.open();
        settle();
        ASSERT_TRUE(table);
        expectRatedRows(*table, list.pictures);
        navigation->popToRootViewController(false);
        navigation->finishPendingTransition();
    }
}

} // namespace

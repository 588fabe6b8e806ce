// The market home's 书籍影音 list paged with the desktop window's mouse: a
// turn of the wheel at the end of each page (the wheel resting between
// them, as a person's does while a page comes), or a drag up past the end,
// brings the next page, each shown in place of the last, down to the last
// page of five books. The list never rests past the end of the page it shows.

#include "Tests/Market/MarketTest.h"

#include "Class/Market/MarketListController.h"
#include "Class/Market/StrollMarketController.h"

#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/ScrollView.h"
#include "Tests/Platform/Desktop/SdlMouse.h"

#include <algorithm>

namespace {

using namespace markettest;

class MarketPagesByMouseTest : public MarketTest {
protected:
    // The market home, as the driver's "open StrollMarketController" shows
    // it, and its 书籍影音 button tapped; returns the category list with its
    // first page shown.
    std::shared_ptr<MarketListController> openBooks()
    {
        auto home = open<StrollMarketController>();
        EXPECT_TRUE(answered(kByClazzPath, 1, *home->progressHUD()));
        EXPECT_TRUE(tap("书籍影音"));
        advance(1); // the push, then the list's first request
        auto list = std::dynamic_pointer_cast<MarketListController>(topController());
        EXPECT_TRUE(list);
        if (list) {
            EXPECT_TRUE(answered(kByClazzPath, 2, *list->progressHUD()));
        }
        return list;
    }

    static std::vector<long long> ids(const MarketListController& list)
    {
        std::vector<long long> shown;
        for (const auto& item : list.dataArray())
            shown.push_back(item->id);
        return shown;
    }

    sdlevents::SdlMouse mouse;
};

TEST_F(MarketPagesByMouseTest, EveryPageOfBooksIsReachedAndTheListRestsWithinIt)
{
    enum class Pull { Wheel, Drag };
    const struct {
        const char* what;
        Pull by;
    } cases[] = { { "a turn of the wheel at each end", Pull::Wheel }, { "a drag up past each end", Pull::Drag } };
    // The demo's 25 books, ten to a page, newest first.
    const std::vector<std::vector<long long>> pages { { 25, 24, 23, 22, 21, 20, 19, 18, 17, 16 },
                                                      { 15, 14, 13, 12, 11, 10, 9, 8, 7, 6 },
                                                      { 5, 4, 3, 2, 1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        signIn();
        auto list = openBooks();
        ASSERT_TRUE(list);
        ASSERT_EQ(ids(*list), pages[0]);
        auto& table = *list->tableView();
        window().layoutIfNeeded();
        const ui::Rect onScreen = table.convertRectToView(table.bounds(), nullptr);
        const ui::Point over = onScreen.center();

        for (size_t page = 1; page < pages.size(); ++page) {
            SCOPED_TRACE(std::string("page ").append(std::to_string(page + 1)));
            const size_t asked = server().requestsTo(kByClazzPath).size();
            if (c.by == Pull::Wheel) {
                // The wheel rests while the person looks at the page shown, then turns on down.
                advance(ui::ScrollView::kWheelTurnRest);
                mouse.wheel(over, 30);
            } else {
                // Up to the end, then past it; asked before the clock moves on, since the page may land then.
                for (int drag = 0; drag < 4; ++drag) {
                    mouse.drag({ over.x, onScreen.maxY() - 20 }, { over.x, onScreen.minY() + 20 }, 10,
                               [this] { advance(1.0 / 60); });
                    if (list->refreshFooter()->isRefreshing())
                        break;
                    advance(ui::ScrollView::kDecelerationDuration);
                }
            }
            const auto request = answered(kByClazzPath, asked + 1, *list->progressHUD());
            ASSERT_TRUE(request) << "nothing asked for the next page";
            std::string minIds;
            for (const auto& each : server().requestsTo(kByClazzPath))
                minIds.append(" ").append(each.field("minId"));
            EXPECT_EQ(server().requestsTo(kByClazzPath).size(), asked + 1) << "the next page, asked for once; minIds:" << minIds;
            EXPECT_EQ(request->field("minId"), std::to_string(pages[page - 1].back()));
            ASSERT_EQ(ids(*list), pages[page]);
            window().layoutIfNeeded();
            EXPECT_LE(table.contentOffset().y, table.maximumContentOffset().y)
                << "the list rests at " << table.contentOffset().y << ", past the end of its "
                << table.contentSize().height << " points";
        }
        // The last page's books show, the first ever offered among them.
        const auto& items = list->dataArray();
        const auto first = std::ranges::find_if(items, [](const MarketItemPtr& item) { return item->name == "高等数学（第七版）上册"; });
        ASSERT_NE(first, items.end());
        const ui::Rect row = table.rectForRowAtIndexPath(ui::IndexPath::forRow(static_cast<int>(first - items.begin()), 0));
        EXPECT_TRUE(table.bounds().intersects(row)) << "its row lies outside the list's view";

        navigation()->popToRootViewController(false);
        testsupport::settle();
        server().clearRequests();
    }
}

} // namespace

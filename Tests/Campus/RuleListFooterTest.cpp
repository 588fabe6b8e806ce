// The pull-up footer of a paged list, pulled by a finger: after the next page
// has been appended it lies below the new rows, never over the first of them.
// A mouse wheel turned on at the end of the page pulls it too.

#include "Tests/Campus/CampusTest.h"

#include "Class/Campus/RegulationTableViewController.h"

#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/WheelScrolling.h"
#include "Platform/UI/Views/Window.h"

namespace {

using namespace campustest;

class RuleListFooterTest : public CampusTest {
protected:
    std::shared_ptr<RegulationTableViewController> openRules()
    {
        auto rules = std::make_shared<RegulationTableViewController>();
        rules->regulationId = "1";
        rules->name = "学籍管理";
        pushAndSettle(rules);
        advance(CampusListController::kFirstLoadDelay);
        settle();
        return rules;
    }

    // A finger drags up the middle of the screen by this far, one frame a move.
    void dragUp(double distance)
    {
        const ui::Point start { 160, 284 + distance / 2 };
        constexpr int kMoves = 10;
        window().sendTouch(ui::Touch::Phase::Began, start);
        for (int i = 1; i <= kMoves; ++i) {
            advance(1.0 / 60);
            window().sendTouch(ui::Touch::Phase::Moved, { start.x, start.y - distance * i / kMoves });
        }
        window().sendTouch(ui::Touch::Phase::Ended, { start.x, start.y - distance });
        advance(1);
    }
};

TEST_F(RuleListFooterTest, AfterAPullUpTheFooterLiesBelowTheAppendedRows)
{
    auto rules = openRules();
    auto& table = *rules->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 10);
    auto footer = rules->refreshFooter();
    EXPECT_EQ(footer->frame().minY(), table.contentSize().height);

    dragUp(500);
    settle();
    ASSERT_EQ(server().requestsTo(actionPath("School/getRuleList")).size(), 2u) << "the pull-up asked for the next page";
    ASSERT_EQ(table.numberOfRowsInSection(0), 20);
    EXPECT_FALSE(footer->isRefreshing());

    const ui::Rect firstNewRow = table.rectForRowAtIndexPath(ui::IndexPath::forRow(10, 0));
    EXPECT_FALSE(footer->frame().intersects(firstNewRow))
        << "the footer at y " << footer->frame().minY() << " paints over the first new row at y " << firstNewRow.minY();
    EXPECT_EQ(footer->frame().minY(), table.contentSize().height);
    EXPECT_EQ(footer->text(), "上拉可以加载更多数据");
}

// A person with a mouse wheel reaches the older rules: 120 clicks, the
// answers coming between them, bring every page after the first (第25条 to
// 第16条), each asked for once at its end. The last answer is empty, and the
// wheel spun on at the end asks nothing more.
TEST_F(RuleListFooterTest, TheWheelTurnedOnAtTheEndOfAPageLoadsTheNextUntilTheLast)
{
    auto rules = openRules();
    auto& table = *rules->tableView();
    ASSERT_EQ(table.numberOfRowsInSection(0), 10);
    const ui::Point overTheList = table.convertPointToView(table.bounds().center(), nullptr);

    for (int click = 0; click < 120; ++click) {
        ui::scrollByWheel(window(), overTheList, { 0, 1 });
        settle();
    }

    std::vector<std::string> below;
    for (const auto& request : server().requestsTo(actionPath("School/getRuleList")))
        below.push_back(request.field("min_id"));
    EXPECT_EQ(below, (std::vector<std::string> { std::to_string(RegulationTableViewController::kFirstPageMinId), "26", "16", "11" }))
        << "the first page, then below the last rule shown, each once";
    ASSERT_EQ(rules->datas().size(), 25u);
    EXPECT_EQ(rules->datas()[9].name, "学籍管理规定第16条");
    EXPECT_EQ(rules->datas()[10].name, "学籍管理规定第15条");
    EXPECT_EQ(rules->datas().back().name, "学籍管理规定第1条");
    EXPECT_FALSE(rules->refreshFooter()->isRefreshing());
}

} // namespace

// The school news cards: the request and its sign, paging by the last id,
// the card and its date badge, and the replies.

#include "Tests/Campus/CampusTest.h"

#include "Class/Campus/SchoolNewsDetailCell.h"
#include "Class/Campus/SchoolNewsDetailController.h"

#include "Class/Core/Helpers/HelpUtil.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using namespace campustest;
using foundation::Json;

// Recorded requests are looked up by this path, and scripted answers are attached to it.
const std::string kNewsListPath = actionPath("School/getNewsList1");
// The min_id sent when there is no last id yet, which is the case on the first load and after a
// pull-down restart.
const std::string kMaxId = "9223372036854775807";

class SchoolNewsListTest : public CampusTest {
protected:
    // pushAndSettle lets the first page request be answered, so the list already holds its first
    // page when it is returned.
    std::shared_ptr<SchoolNewsDetailController> openList()
    {
        auto list = std::make_shared<SchoolNewsDetailController>();
        pushAndSettle(list);
        return list;
    }

    // ids collects each loaded item's id in display order; the last one is the id that the next
    // page is asked below.
    static std::vector<std::string> ids(const SchoolNewsDetailController& list)
    {
        std::vector<std::string> found;
        for (const auto& news : list.dataArray())
            found.push_back(news->id);
        return found;
    }
};

TEST_F(SchoolNewsListTest, SignsTheTypeAndSendsZeroForMissingIds)
{
    // Only the student id is stored, so every other id is missing and goes out as "0", and type is
    // always "0".
    defaults().setObject(kStudentId, "id");
    auto list = openList();
    const auto request = server().lastRequestTo(kNewsListPath);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->status, 200); // the server checked MD5("0" + timestamp + key)
    for (const char* field : { "school_id", "college_id", "specialty_id", "clazz_id", "type" })
        EXPECT_EQ(request->field(field), "0") << field;
    // The first load carries kMaxId, so the server returns its newest items.
    EXPECT_EQ(request->field("min_id"), kMaxId);
    EXPECT_EQ(list->title(), "校园新闻");
    EXPECT_FALSE(list->refreshHeader()->isRefreshing());
}

TEST_F(SchoolNewsListTest, PagesBelowTheLastIdAndStartsAgainOnAPullDown)
{
    signIn();
    // A stored college_id is sent exactly as stored.
    defaults().setObject("12", "college_id");
    auto list = openList();
    EXPECT_EQ(server().lastRequestTo(kNewsListPath)->field("college_id"), "12");
    ASSERT_EQ(list->dataArray().size(), 10u);
    // The first page ends at id "1", so the footer's next request must carry min_id "1".
    EXPECT_EQ(ids(*list).back(), "1");

    // The next page is scripted as one item, so the footer appends it and the list grows from 10
    // to 11.
    server().script(kNewsListPath, ScriptedAnswer::json(Json::parse(R"([{"id":"0","title":"x"}])")));
    list->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(server().lastRequestTo(kNewsListPath)->field("min_id"), "1");
    EXPECT_EQ(list->dataArray().size(), 11u);
    EXPECT_FALSE(list->refreshFooter()->isRefreshing());

    // A pull-down empties the list at once, before any reply, then asks again from kMaxId and
    // refills it with the first 10.
    list->refreshHeader()->beginRefreshing();
    EXPECT_TRUE(list->dataArray().empty());
    settle();
    EXPECT_EQ(server().lastRequestTo(kNewsListPath)->field("min_id"), kMaxId);
    EXPECT_EQ(list->dataArray().size(), 10u);
    EXPECT_FALSE(list->refreshHeader()->isRefreshing());
}

TEST_F(SchoolNewsListTest, TheCardShowsItsDateBadgeAndOpensItsPage)
{
    signIn();
    auto list = openList();
    ASSERT_FALSE(list->dataArray().empty());
    const auto& first = list->dataArray()[0];
    auto cell = std::dynamic_pointer_cast<SchoolNewsDetailCell>(list->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), "SchoolNewsDetailCell");
    // Card rows are a fixed 290 points tall, whatever their content.
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 290);
    // The badge shows the formatted create_time; its frame sits at x 130, y 30, with the text size
    // measured in a 200 by 100 box and 10 points added to the width, and the badge image shares
    // that frame.
    const std::string date = *HelpUtil::dateFormatWithString(first->create_time);
    EXPECT_EQ(cell->dateTime->text(), date);
    const auto size = HelpUtil::getLabelSize(date, ui::Font::systemFont(14), { 200, 100 });
    EXPECT_EQ(cell->dateTime->frame(), (ui::Rect { 130, 30, size.width + 10, size.height }));
    EXPECT_EQ(cell->dateTimeImageView->frame(), cell->dateTime->frame());
    EXPECT_EQ(cell->title->text(), first->title);
    // The background button covers the card and carries its row, so a tap on it resolves to that
    // row's item.
    EXPECT_EQ(cell->backgButton->frame(), (ui::Rect { 10, 60, 300, 226 }));
    EXPECT_EQ(cell->backgButton->indexPath().row, 0);
    EXPECT_EQ(cell->readAll->text(), "阅读全文");

    ASSERT_TRUE(tapView(*cell->backgButton));
    auto page = pushedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "详细内容");
    // An item without a url opens its page with an empty url.
    EXPECT_EQ(page->url, first->url.value_or(""));
}

TEST_F(SchoolNewsListTest, RepliesThatAreNoListAddNothing)
{
    signIn();
    auto list = openList();
    ASSERT_EQ(list->dataArray().size(), 10u);

    // An object reply that holds no list leaves the ten items in place and raises no alert.
    server().script(kNewsListPath, ScriptedAnswer::json({ { "error", 1 } }));
    list->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(list->dataArray().size(), 10u);
    EXPECT_EQ(visibleAlert(), "");

    // An HTTP 500 keeps the items, shows the network-failure alert, and the footer stops only
    // after OK is tapped.
    server().script(kNewsListPath, ScriptedAnswer::withStatus(500));
    list->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(list->dataArray().size(), 10u);
    EXPECT_EQ(visibleAlert(), testsupport::kNetworkFailureAlert);
    tapAlert("OK");
    EXPECT_FALSE(list->refreshFooter()->isRefreshing());

    // An empty reply is expected to clear the list and show the server-timeout alert, and the
    // footer stops refreshing.
    server().script(kNewsListPath, ScriptedAnswer::empty());
    list->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_TRUE(list->dataArray().empty());
    EXPECT_EQ(visibleAlert(), testsupport::kServerTimeoutAlert);
    EXPECT_FALSE(list->refreshFooter()->isRefreshing());
}

} // namespace

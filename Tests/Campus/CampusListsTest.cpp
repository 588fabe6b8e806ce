// The campus information lists: their requests, the rule pages, row taps
// and what each kind of reply leaves on screen.

#include "Tests/Campus/CampusTest.h"

#include "Class/Campus/RegulationTableViewController.h"
#include "Class/Campus/SpecialtyTableViewController.h"
#include "Class/Campus/WSTableViewController.h"

#include "Platform/Net/HttpTypes.h"
#include "Platform/UI/Text/Label.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using namespace campustest;
using foundation::Json;

// Path of the paged rule list; the rule tests find its requests by this path.
const std::string kRuleListPath = actionPath("School/getRuleList");
// The min_id a rule list sends on its first load and again after a pull-down; a pull-up sends the
// id of the last shown row instead.
const std::string kMaxId = "9223372036854775807";

// Builds a general list whose request carries school_id=1 and the given action. The tests pass tag
// 2 for colleges, 3 for rule categories and 4 for services and history, and the tap tests show the
// tag decides what a row opens.
std::shared_ptr<WSTableViewController> generalList(const std::string& title, const std::string& action, int tag)
{
    auto list = std::make_shared<WSTableViewController>();
    list->name = title;
    list->params = { .key = "school_id", .value = "1", .actionName = action, .tag = tag };
    return list;
}

// The college id becomes the college_id field of the list's request, as the first test asserts.
std::shared_ptr<SpecialtyTableViewController> specialtyList(const std::string& collegeId)
{
    auto list = std::make_shared<SpecialtyTableViewController>();
    list->specialtyId = collegeId;
    list->name = "信息学院";
    return list;
}

// The category id goes out as rule_id, and min_id pages the list.
std::shared_ptr<RegulationTableViewController> ruleList(const std::string& categoryId)
{
    auto list = std::make_shared<RegulationTableViewController>();
    list->regulationId = categoryId;
    list->name = "学籍管理";
    return list;
}

class CampusListsTest : public CampusTest {
protected:
    // Pushes the list and lets its first load run.
    void openList(const std::shared_ptr<CampusListController>& list)
    {
        // A push alone sends nothing: the first request waits kFirstLoadDelay on the test clock,
        // so the clock is moved past it and then settled to let the request and its reply run.
        pushAndSettle(list);
        advance(CampusListController::kFirstLoadDelay);
        settle();
    }

    // Reads one CampusRow string field, chosen by member pointer, from every row in list order, so
    // tests can compare order and duplicates and not only counts.
    static std::vector<std::string> column(const CampusListController& list, std::string CampusRow::*field)
    {
        std::vector<std::string> values;
        for (const auto& row : list.datas())
            values.push_back(row.*field);
        return values;
    }

    // The label of the cell at row that shows text, or nullptr.
    static std::shared_ptr<ui::Label> labelShowing(ui::TableViewController& list, int row, const std::string& text)
    {
        // Rows that have no cell give nullptr here rather than a label.
        auto cell = list.tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
        if (!cell)
            return nullptr;
        // Hidden labels are skipped, so a label kept hidden in a one-line row does not count as
        // shown.
        for (const auto& view : cell->contentView()->subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(view); label && !label->isHidden() && label->text() == text)
                return label;
        return nullptr;
    }
};

TEST_F(CampusListsTest, EachListSendsItsActionAfterATenthOfASecond)
{
    struct Case {
        std::shared_ptr<CampusListController> list;
        std::string action;
        net::Fields fields;
        size_t rows;
    };
    // Each case gives a list, the action it must call, the fields its request must carry and the
    // row count the reference server's default answer yields.
    const std::vector<Case> cases {
        { generalList("学院专业", "School/getCollegeList", 2), "School/getCollegeList", { { "school_id", "1" } }, 3 },
        { generalList("规章制度", "School/getRules", 3), "School/getRules", { { "school_id", "1" } }, 2 },
        { generalList("公共服务", "School/getServerList", 4), "School/getServerList", { { "school_id", "1" } }, 4 },
        { generalList("学校历程", "School/getHistoryList1", 4), "School/getHistoryList1", { { "school_id", "1" } }, 3 },
        { specialtyList("12"), "School/getSpecialtyList", { { "college_id", "12" } }, 3 },
        { ruleList("1"), "School/getRuleList", { { "rule_id", "1" }, { "min_id", kMaxId } }, 10 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // Cleared so that requests from the previous case are not counted.
        server().clearRequests();
        pushAndSettle(c.list);
        // Just after the push no request has left yet, because the load waits for the delay.
        EXPECT_TRUE(server().requestsTo(actionPath(c.action)).empty());
        advance(CampusListController::kFirstLoadDelay);
        // The HUD is up once the delay ends and before the reply comes.
        EXPECT_EQ(c.list->progressHUD()->labelText(), "加载中...");
        EXPECT_GE(c.list->progressHUD()->minSize().width, 115);
        EXPECT_GE(c.list->progressHUD()->minSize().height, 115);
        settle();
        const auto request = server().lastRequestTo(actionPath(c.action));
        ASSERT_TRUE(request);
        // A 200 means the server accepted the signature over the sent fields.
        EXPECT_EQ(request->status, 200); // the server accepted the sign
        for (const auto& [name, value] : c.fields)
            EXPECT_EQ(request->field(name), value) << name;
        // Both the model and the table must hold the rows.
        EXPECT_EQ(c.list->datas().size(), c.rows);
        EXPECT_EQ(c.list->tableView()->numberOfRowsInSection(0), static_cast<int>(c.rows));
        EXPECT_FALSE(c.list->progressHUD()->isShowing());
    }
}

TEST_F(CampusListsTest, RulesPageBelowTheLastIdUntilNoneAreLeft)
{
    auto list = ruleList("1");
    openList(list);
    // The default first page runs from id 35 down to 26, newest first.
    EXPECT_EQ(column(*list, &CampusRow::id).front(), "35");
    EXPECT_EQ(column(*list, &CampusRow::id).back(), "26");

    list->refreshFooter()->beginRefreshing();
    settle();
    // The pull-up sends the id of the last shown row as min_id: here 26.
    EXPECT_EQ(server().lastRequestTo(kRuleListPath)->field("min_id"), "26");
    EXPECT_FALSE(list->refreshFooter()->isRefreshing());
    // The second pull sends 16 and gets 15 down to 11, and the third sends 11 and gets nothing.
    list->refreshFooter()->beginRefreshing();
    settle();
    list->refreshFooter()->beginRefreshing();
    settle();
    // Three pages (10, 10, 5) and an empty fourth that keeps what is shown.
    EXPECT_EQ(server().lastRequestTo(kRuleListPath)->field("min_id"), "11");
    ASSERT_EQ(list->datas().size(), 25u);
    EXPECT_EQ(column(*list, &CampusRow::id).back(), "11");

    // A pull-down empties the list before its reply and starts again from the newest.
    const auto newest = server().scriptHeld(kRuleListPath, ScriptedAnswer::json(Json::parse(R"([{"id":"35","name":"a"}])")));
    list->refreshHeader()->beginRefreshing();
    ASSERT_TRUE(settleBesideHeld());
    EXPECT_TRUE(list->progressHUD()->isShowing());
    EXPECT_TRUE(list->datas().empty());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
    server().releaseAnswers(newest);
    settle();
    // After a pull-down the paging starts again from kMaxId.
    EXPECT_EQ(server().lastRequestTo(kRuleListPath)->field("min_id"), kMaxId);
    EXPECT_EQ(list->datas().size(), 1u);
    EXPECT_FALSE(list->refreshHeader()->isRefreshing());

    // A pull-up after id 35 sends 35; rows are neither sorted nor de-duplicated.
    server().script(kRuleListPath, ScriptedAnswer::json(Json::parse(R"([{"id":"35","name":"a"},{"id":"40","name":"b"}])")));
    list->refreshFooter()->beginRefreshing();
    settle();
    EXPECT_EQ(server().lastRequestTo(kRuleListPath)->field("min_id"), "35");
    // The reply is appended in the order received, so id 35 appears twice.
    EXPECT_EQ(column(*list, &CampusRow::id), (std::vector<std::string> { "35", "35", "40" }));
}

TEST_F(CampusListsTest, APullUpOnAnEmptyRuleListSendsZero)
{
    // The server answers the first load with no rows.
    server().script(kRuleListPath, ScriptedAnswer::json(Json::array()));
    auto list = ruleList("1");
    openList(list);
    ASSERT_TRUE(list->datas().empty());
    list->refreshFooter()->beginRefreshing();
    settle();
    // With no last row to read, min_id falls back to "0".
    EXPECT_EQ(server().lastRequestTo(kRuleListPath)->field("min_id"), "0");
}

TEST_F(CampusListsTest, AServiceRowOpensItsDescriptionElseItsAddress)
{
    auto list = generalList("公共服务", "School/getServerList", 4);
    openList(list);
    ASSERT_TRUE(tap("校医院"));
    auto page = pushedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->name, "校医院");
    // The page address is the API root joined to the relative path the service row carries.
    EXPECT_EQ(page->url, server().apiRoot() + "apps/demo/service1.html");
    // The pop is unanimated and finished at once, so the next tap lands on the list again.
    navigation()->popViewController(false);
    navigation()->finishPendingTransition();
    settle();

    ASSERT_TRUE(tap("后勤报修"));
    page = pushedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->url, server().apiRoot() + "apps/demo/service4_tel.html");
}

TEST_F(CampusListsTest, ACollegeOpensItsSpecialtiesAndACategoryItsRules)
{
    auto colleges = generalList("学院专业", "School/getCollegeList", 2);
    openList(colleges);
    ASSERT_TRUE(tap("经济管理学院"));
    auto specialties = pushed<SpecialtyTableViewController>();
    ASSERT_TRUE(specialties);
    EXPECT_EQ(specialties->name, "经济管理学院");
    // The college's id comes from the tapped row, not from the list's title.
    EXPECT_EQ(specialties->specialtyId, "13");
    // The pushed specialty list waits the same first-load delay before its request.
    advance(CampusListController::kFirstLoadDelay);
    settle();
    EXPECT_EQ(server().lastRequestTo(actionPath("School/getSpecialtyList"))->field("college_id"), "13");

    auto categories = generalList("规章制度", "School/getRules", 3);
    // Pushed on top of the specialty screen, so the next tap hits this list.
    openList(categories);
    ASSERT_TRUE(tap("宿舍管理"));
    auto rules = pushed<RegulationTableViewController>();
    ASSERT_TRUE(rules);
    // The tapped category's id becomes regulationId.
    EXPECT_EQ(rules->regulationId, "2");
    EXPECT_EQ(rules->name, "宿舍管理");
}

TEST_F(CampusListsTest, SpecialtyRowsShowOneOrTwoLines)
{
    auto list = specialtyList("12");
    openList(list);
    // 31 has a direction, 32 an empty one.
    auto twoLine = labelShowing(*list, 0, "计算机科学与技术");
    ASSERT_TRUE(twoLine);
    // A two-line row puts the name at y 5 and the direction at y 30, each 20 high.
    EXPECT_EQ(twoLine->frame(), (ui::Rect { 60, 5, 200, 20 }));
    auto direct = labelShowing(*list, 0, "人工智能方向");
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->frame(), (ui::Rect { 60, 30, 200, 20 }));
    auto oneLine = labelShowing(*list, 1, "软件工程");
    ASSERT_TRUE(oneLine);
    // A one-line row gives the name a 30-high label at y 10, which centres it in the 50-high row.
    EXPECT_EQ(oneLine->frame(), (ui::Rect { 60, 10, 200, 30 }));
    // Row 1's direction label is either hidden or absent, so labelShowing finds nothing.
    EXPECT_FALSE(labelShowing(*list, 1, "人工智能方向"));
    EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).height(), 50);

    ASSERT_TRUE(tap("软件工程"));
    auto page = pushedPage();
    ASSERT_TRUE(page);
    // The tapped specialty, id 32, picks its own page address.
    EXPECT_EQ(page->url, server().apiRoot() + "apps/demo/specialty32.html");
}

TEST_F(CampusListsTest, HostileRepliesEndTheHudAndTheRefreshThatAsked)
{
    struct Case {
        std::string name;
        ScriptedAnswer answer;
        size_t rowsAfterPullUp; // the list held two rows before
        std::string alert;
        std::string button;
    };
    // Zero rows, an object or non-object rows leave the two rows; a row of nulls adds one row; no
    // reply empties the list with the timeout alert; a 500 keeps the rows and shows the network
    // failure alert. The two alerts are dismissed with different buttons.
    const std::vector<Case> cases {
        { "zero rows", ScriptedAnswer::json(Json::array()), 2, "", "" },
        { "object", ScriptedAnswer::json({ { "error", 1 }, { "errormsg", "no rules" } }), 2, "", "" },
        { "nulls", ScriptedAnswer::json(Json::parse(R"([{"id":null,"name":null,"create_time":null,"url":null}])")), 3, "", "" },
        { "rows that are not objects", ScriptedAnswer::json(Json::parse(R"([1,"x",null,[]])")), 2, "", "" },
        { "no reply", ScriptedAnswer::empty(), 0, testsupport::kServerTimeoutAlert, "确定" },
        { "failure", ScriptedAnswer::withStatus(500), 2, testsupport::kNetworkFailureAlert, "OK" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh list that shows rows 9 and 8.
        server().script(kRuleListPath, ScriptedAnswer::json(Json::parse(R"([{"id":"9","name":"a"},{"id":"8","name":"b"}])")));
        auto list = ruleList("1");
        openList(list);
        ASSERT_EQ(list->datas().size(), 2u);

        // The answer is scripted here and again before the pull-down, so both refreshes meet the
        // same reply.
        server().script(kRuleListPath, c.answer);
        list->refreshFooter()->beginRefreshing();
        settle();
        EXPECT_EQ(list->datas().size(), c.rowsAfterPullUp);
        EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), static_cast<int>(c.rowsAfterPullUp));
        EXPECT_FALSE(list->progressHUD()->isShowing());
        EXPECT_FALSE(list->refreshFooter()->isRefreshing());
        EXPECT_EQ(visibleAlert(), c.alert);
        // The alert is dismissed so that it does not cover the next refresh.
        if (!c.button.empty())
            tapAlert(c.button);
        // Only the null case ends with three rows, and its third row shows an empty title.
        if (c.rowsAfterPullUp == 3) { // nulls read as empty texts
            EXPECT_EQ(list->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0))->textLabel()->text(), "");
        }

        server().script(kRuleListPath, c.answer);
        list->refreshHeader()->beginRefreshing();
        settle();
        // Whatever the reply, the pull-down also ends its HUD and its header.
        EXPECT_FALSE(list->progressHUD()->isShowing());
        EXPECT_FALSE(list->refreshHeader()->isRefreshing());
        if (!c.button.empty())
            tapAlert(c.button);
        // Back to the root, so the next case pushes its fresh list on the same root.
        navigation()->popToRootViewController(false);
        navigation()->finishPendingTransition();
    }
}

TEST_F(CampusListsTest, AGeneralListShowsNothingForAnObjectOrZeroRows)
{
    const std::string path = actionPath("School/getCollegeList");
    // An empty array and an error object must both clear a general list, unlike the rule list,
    // which keeps its rows.
    for (const auto& answer : { ScriptedAnswer::json(Json::array()), ScriptedAnswer::json({ { "error", 1 } }) }) {
        auto list = generalList("学院专业", "School/getCollegeList", 2);
        openList(list);
        ASSERT_EQ(list->datas().size(), 3u);
        server().script(path, answer);
        // Calls the load directly instead of through a pull.
        list->getMajorDataWithDictionary();
        settle();
        EXPECT_TRUE(list->datas().empty());
        EXPECT_EQ(visibleAlert(), "");
        EXPECT_FALSE(list->progressHUD()->isShowing());
    }
}

TEST_F(CampusListsTest, AGeneralListKeepsItsRowsOnAFailureAndEmptiesOnNoReply)
{
    const std::string path = actionPath("School/getHistoryList1");
    auto list = generalList("学校历程", "School/getHistoryList1", 4);
    openList(list);
    ASSERT_EQ(list->datas().size(), 3u);
    // A 500 keeps the three rows and shows the network failure alert.
    server().script(path, ScriptedAnswer::withStatus(500));
    list->getMajorDataWithDictionary();
    settle();
    EXPECT_EQ(list->datas().size(), 3u);
    EXPECT_EQ(visibleAlert(), testsupport::kNetworkFailureAlert);
    tapAlert("OK");
    // No reply at all clears the rows and shows the timeout alert instead.
    server().script(path, ScriptedAnswer::empty());
    list->getMajorDataWithDictionary();
    settle();
    EXPECT_TRUE(list->datas().empty());
    EXPECT_EQ(visibleAlert(), testsupport::kServerTimeoutAlert);
    EXPECT_FALSE(list->progressHUD()->isShowing());
}

} // namespace

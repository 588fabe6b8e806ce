// The campus models and the campus screens that show them, fed hostile
// replies: every kind of value in every field reads, lays out, pages and
// paints without a crash or a sanitizer report.

#include "Tests/Campus/CampusTest.h"
#include "Tests/Support/HostileValues.h"

#include "Class/Campus/CampusListController.h"
#include "Class/Campus/CampusRow.h"
#include "Class/Campus/RegulationTableViewController.h"
#include "Class/Campus/SchoolNews.h"
#include "Class/Campus/SchoolNewsDetailController.h"
#include "Class/Campus/SpecialtyTableViewController.h"
#include "Class/Campus/WSTableViewController.h"

#include "Platform/Desktop/ScreenAudit.h"
#include "Platform/UI/Controllers/AlertView.h"
#include "Platform/UI/Lists/RefreshFooter.h"

#include <functional>
#include <string>

namespace {

using namespace campustest;
using foundation::Json;

// Plain platform fixture without the campus setup: the models are parsed straight from elements.
class HostileCampusModelsTest : public testsupport::PlatformTest {};

} // namespace

TEST_F(HostileCampusModelsTest, EveryFieldReadsEveryHostileValueWithoutACrash)
{
    // Each key list names the fields one model reads; forEachElement builds elements for these
    // keys and reports each one as what.
    hostile::forEachElement({ "id", "name", "direct", "create_time", "url", "descp_url" },
                            [](const Json& element, const std::string& what) {
                                EXPECT_NO_THROW((void)CampusRow::fromReplyElement(element)) << what;
                            });
    hostile::forEachElement({ "id", "title", "intro", "create_time", "logo", "pic", "url" },
                            [](const Json& element, const std::string& what) {
                                // Reads asReceived of the parsed news as well, not only the parse
                                // itself.
                                EXPECT_NO_THROW((void)SchoolNews::fromReplyElement(element)->asReceived) << what;
                            });
}

namespace {

// The parameter is an index into the hostile reply table, so each reply runs as its own test.
class HostileCampusScreensTest : public CampusTest, public ::testing::WithParamInterface<size_t> {
protected:
    // Shows the list (a campus list loads a tenth of a second after it is
    // shown), paints it, pulls up for the next page where it pages, and goes back.
    void showPageAndLeave(const std::shared_ptr<ui::TableViewController>& list, bool delayedLoad,
                          const std::function<ui::RefreshFooter*()>& footer = {})
    {
        pushAndSettle(list);
        // Only lists that delay their first load need the clock moved.
        if (delayedLoad)
            advance(CampusListController::kFirstLoadDelay);
        settle();
        desktop::auditScreen(window()); // painted as the screen audit paints it
        // Dismisses any alert a bad reply raised, so that it does not sit over the next step.
        ui::AlertView::removeAll();
        // The footer getter is called only after the load, and it may give null, in which case
        // there is no pull-up.
        if (footer && footer()) {
            footer()->beginRefreshing();
            settle();
        }
        // Back to the root, unanimated and finished, so the next list is pushed on the same root.
        navigation()->popToRootViewController(false);
        navigation()->finishPendingTransition();
        settle();
        ui::AlertView::removeAll();
    }
};

} // namespace

TEST_P(HostileCampusScreensTest, ShowsEveryListWithoutACrash)
{
    signIn();
    const std::string& reply = hostile::replyAt(GetParam()).body;
    // Every campus action answers with the same hostile body, and .always() keeps it answering
    // each repeat request and each page.
    for (const char* action : { "School/getSchoolNews", "School/getBanner", "Ad/getSchoolAds", "School/getNewsList1",
                                "School/getRuleList", "School/getCollegeList", "School/getSpecialtyList",
                                "School/getHistoryList1" })
        server().script(actionPath(action), ScriptedAnswer::text(reply, "application/json").always());

    // The pager loads the news tabs, banner and ads from these answers before it is painted.
    openPager();
    desktop::auditScreen(window());
    navigation()->popToRootViewController(false);
    navigation()->finishPendingTransition();
    settle();
    ui::AlertView::removeAll();

    auto colleges = std::make_shared<WSTableViewController>();
    colleges->params = { .key = "school_id", .value = "1", .actionName = "School/getCollegeList", .tag = 2 };
    showPageAndLeave(colleges, true);
    auto history = std::make_shared<WSTableViewController>();
    history->params = { .key = "school_id", .value = "1", .actionName = "School/getHistoryList1", .tag = 4 };
    showPageAndLeave(history, true);
    auto specialties = std::make_shared<SpecialtyTableViewController>();
    specialties->specialtyId = "1";
    showPageAndLeave(specialties, true);
    auto rules = std::make_shared<RegulationTableViewController>();
    rules->regulationId = "1";
    // The lambda reads the footer only when called, after the list has loaded.
    showPageAndLeave(rules, true, [&] { return rules->refreshFooter().get(); });
    auto news = std::make_shared<SchoolNewsDetailController>();
    // The news detail screen loads as soon as it is shown, with no delay.
    showPageAndLeave(news, false, [&] { return news->refreshFooter().get(); });
}

// One instance per hostile reply, named by replyName so a failure shows which reply it was.
INSTANTIATE_TEST_SUITE_P(Replies, HostileCampusScreensTest, ::testing::Range<size_t>(0, hostile::replyCount()),
                         [](const auto& info) { return hostile::replyName(info.param); });

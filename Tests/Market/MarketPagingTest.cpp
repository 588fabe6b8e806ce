// The two paged lists, the category list and the own items: what each
// request asks for and what the list shows after it.

#include "Tests/Market/MarketTest.h"

#include "Class/Market/MarketListController.h"
#include "Class/Market/MyPublishController.h"

#include "Platform/UI/Controllers/AlertView.h"
#include "Tests/Support/AlertTexts.h"

namespace {

using namespace markettest;
using refserver::ScriptedAnswer;

// Runs each paging case against both paged lists through the MarketPagedList they share.
class MarketPagingTest : public MarketTest {
protected:
    // path is where the list sends its requests; own picks MyPublishController over the category
    // list.
    struct Kind {
        const char* name;
        std::string path;
        bool own;
    };
    static std::vector<Kind> kinds() { return { { "category list", kByClazzPath, false }, { "own items", kMinePath, true } }; }

    std::shared_ptr<MarketPagedList> openList(const Kind& kind)
    {
        // The own items ask at once; the category list needs its type set and asks only after
        // kFirstRequestDelay, so the clock is moved past it.
        if (kind.own)
            return open(std::make_shared<MyPublishController>());
        auto list = std::make_shared<MarketListController>();
        list->type = "book";
        list->setTitle("书籍影音");
        open(list);
        advance(MarketListController::kFirstRequestDelay);
        return list;
    }

    // Answers the next request with answer, pulls the footer and waits for the reply to be shown.
    refserver::RecordedRequest loadMore(MarketPagedList& list, const Kind& kind, const foundation::Json& answer)
    {
        // Counted first, so the wait below is for exactly one more request than before the pull.
        const size_t before = server().requestsTo(kind.path).size();
        server().script(kind.path, ScriptedAnswer::json(answer));
        list.refreshFooter()->beginRefreshing();
        auto request = answered(kind.path, before + 1, *list.progressHUD());
        EXPECT_TRUE(request) << kind.name;
        // The footer must stop once the reply is shown.
        EXPECT_FALSE(list.refreshFooter()->isRefreshing()) << kind.name;
        // An empty request when none came, so the caller's field lookup still runs and its
        // comparison reports the miss.
        return request.value_or(refserver::RecordedRequest {});
    }

    static std::vector<long long> ids(const MarketPagedList& list)
    {
        std::vector<long long> shown;
        for (const auto& item : list.dataArray())
            shown.push_back(item->id);
        return shown;
    }
};

TEST_F(MarketPagingTest, EachPageReplacesTheListAndAnEmptyPageKeepsItAndItsKey)
{
    signIn();
    const struct {
        const char* what;
        foundation::Json first;
        std::vector<foundation::Json> more;      // the answers to the load-mores, in order
        std::vector<std::string> askedMore;       // the minId each load-more sends
        std::vector<long long> shown;             // the ids shown at the end
        long long minId;                          // the key at the end
    } cases[] = {
        { "a load-more asks below the last id and shows only the new page", page({ 9, 8, 7 }), { page({ 6, 5 }) },
          { "7" }, { 6, 5 }, 7 },
        { "pages follow each other", page({ 9, 8 }), { page({ 7, 6 }), page({ 5 }) }, { "8", "6" }, { 5 }, 6 },
        { "a load-more on an empty list asks from 0", page({}), { page({}) }, { "0" }, {}, MarketItem::kNewestPage },
        { "an empty page keeps the items and the key", page({ 9, 8 }), { page({}), page({}) }, { "8", "8" }, { 9, 8 },
          MarketItem::kNewestPage },
    };
    // Worked case: first page 9, 8; the first load-more asks below 8 and shows 7, 6 alone; the
    // second asks below 6 and shows 5 alone; the key ends at 6. An empty list asks from "0"; an
    // empty page changes neither the rows nor the minId asked next, and the key ends at
    // MarketItem::kNewestPage.
    for (const auto& kind : kinds())
        for (const auto& c : cases) {
            const std::string which = std::string(kind.name) + ": " + c.what;
            // Cleared per case, so answered(..., 1, ...) waits for this case's first request.
            server().clearRequests();
            server().script(kind.path, ScriptedAnswer::json(c.first));
            auto list = openList(kind);
            const auto first = answered(kind.path, 1, *list->progressHUD());
            ASSERT_TRUE(first) << which;
            // The first request of every list asks with kLargest.
            EXPECT_EQ(first->field("minId"), kLargest) << which;
            for (size_t i = 0; i < c.more.size(); ++i)
                EXPECT_EQ(loadMore(*list, kind, c.more[i]).field("minId"), c.askedMore[i]) << which << " #" << i;
            EXPECT_EQ(ids(*list), c.shown) << which;
            EXPECT_EQ(list->minId(), c.minId) << which;
            EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), static_cast<int>(c.shown.size())) << which;
            EXPECT_EQ(visibleAlert(), "") << which;
            // Back to the root so the next case opens a new list.
            navigation()->popToRootViewController(false);
        }
}

TEST_F(MarketPagingTest, AMissingReplyEmptiesTheListAndAFailureKeepsIt)
{
    signIn();
    const struct {
        const char* what;
        ScriptedAnswer answer;
        std::vector<long long> shown;
        std::string alert;
    } cases[] = {
        { "no reply", ScriptedAnswer::empty(), {}, testsupport::kServerTimeoutAlert },
        { "transport failure", ScriptedAnswer::withStatus(500), { 9, 8 }, "|网络不给力|确定" },
        { "an object where a list belongs", ScriptedAnswer::json({ { "error", 1 } }), { 9, 8 }, "" },
    };
    // A reply with no body empties the list and shows the timeout alert; status 500 keeps 9, 8 and
    // alerts with an empty title; a JSON object where a list belongs keeps 9, 8 silently. In each
    // case the HUD and the footer stop.
    for (const auto& kind : kinds())
        for (const auto& c : cases) {
            const std::string which = std::string(kind.name) + ": " + c.what;
            server().clearRequests();
            server().script(kind.path, ScriptedAnswer::json(page({ 9, 8 })));
            auto list = openList(kind);
            ASSERT_TRUE(answered(kind.path, 1, *list->progressHUD())) << which;
            // Scripted after the first page has been answered, so only the load-more gets
            // c.answer.
            server().script(kind.path, c.answer);
            list->refreshFooter()->beginRefreshing();
            ASSERT_TRUE(answered(kind.path, 2, *list->progressHUD())) << which;
            EXPECT_FALSE(list->progressHUD()->isShowing()) << which;
            EXPECT_FALSE(list->refreshFooter()->isRefreshing()) << which;
            EXPECT_EQ(ids(*list), c.shown) << which;
            EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), static_cast<int>(c.shown.size())) << which;
            EXPECT_EQ(visibleAlert(), c.alert) << which;
            ui::AlertView::removeAll();
            navigation()->popToRootViewController(false);
        }
}

TEST_F(MarketPagingTest, TheCategoryListAsksForItsSchoolsCategoryALittleAfterLoading)
{
    signIn();
    auto list = std::make_shared<MarketListController>();
    list->type = "digit";
    list->setTitle("电子商品");
    open(list);
    testsupport::settle();
    EXPECT_TRUE(server().requestsTo(kByClazzPath).empty()) << "not before 0.1 seconds";
    advance(MarketListController::kFirstRequestDelay);
    const auto request = answered(kByClazzPath, 1, *list->progressHUD());
    ASSERT_TRUE(request);
    // Exactly these fields: school_id from the signed-in defaults, clazz from type, minId
    // kLargest; timestamp and sign are taken from the request itself since they vary, and
    // signedOver checks what the sign covers.
    EXPECT_EQ(request->fields, (refserver::Fields { { "school_id", "1" }, { "clazz", "digit" }, { "minId", kLargest },
                                                    { "timestamp", request->field("timestamp") },
                                                    { "sign", request->field("sign") } }));
    EXPECT_TRUE(signedOver(*request, { "school_id", "clazz" }));
    EXPECT_EQ(rowNames(list->dataArray()), (std::vector<std::string> { "二手移动电源", "二手蓝牙耳机" }));
    EXPECT_EQ(list->title(), "电子商品");
}

TEST_F(MarketPagingTest, ACategoryListClosedBeforeItsFirstRequestSendsNone)
{
    signIn();
    // Only a weak reference outlives the block, so after the pop nothing but what the list itself
    // scheduled could keep it alive.
    std::weak_ptr<MarketListController> gone;
    {
        auto list = std::make_shared<MarketListController>();
        list->type = "book";
        gone = list;
        open(list);
    }
    navigation()->popViewController(false);
    // A full second, long enough for the delayed first request to have gone out had the list
    // stayed alive.
    advance(1.0);
    testsupport::settle();
    EXPECT_TRUE(gone.expired());
    EXPECT_TRUE(server().requestsTo(kByClazzPath).empty());
}

TEST_F(MarketPagingTest, TheDemoCategoryPagesByTenWithoutSchoolTheListAsksForSchoolMinusOne)
{
    signIn();
    // The demo category has 25 books served ten at a time, newest first: ids 25 to 16, then 15 to
    // 6, leaving the key at 16, the last id of the first page.
    auto list = std::static_pointer_cast<MarketListController>(openList(kinds()[0]));
    ASSERT_TRUE(answered(kByClazzPath, 1, *list->progressHUD()));
    ASSERT_EQ(list->dataArray().size(), 10u);
    EXPECT_EQ(list->dataArray().front()->id, 25);
    list->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(answered(kByClazzPath, 2, *list->progressHUD()));
    EXPECT_EQ(list->dataArray().front()->id, 15) << "the next ten replace the first";
    EXPECT_EQ(list->minId(), 16);

    // Without a school_id in the defaults the list asks for school "-1", still signed, and shows
    // nothing.
    defaults().removeObjectForKey("school_id");
    auto other = std::static_pointer_cast<MarketListController>(openList(kinds()[0]));
    const auto request = answered(kByClazzPath, 3, *other->progressHUD());
    ASSERT_TRUE(request);
    EXPECT_EQ(request->field("school_id"), "-1");
    EXPECT_TRUE(signedOver(*request, { "school_id", "clazz" }));
    EXPECT_TRUE(other->dataArray().empty());
}

TEST_F(MarketPagingTest, OwnItemsAreAskedForAtOnceSignedWithTheStudentAndTheKeyDigits)
{
    // Signed in, student_id is "1024" and the demo gives four items; with the id removed it is
    // "-1" and nothing shows.
    for (const bool signedIn : { true, false }) {
        if (signedIn)
            signIn();
        else
            defaults().removeObjectForKey("id");
        server().clearRequests();
        auto mine = open(std::make_shared<MyPublishController>());
        EXPECT_EQ(mine->title(), "我的发布");
        EXPECT_EQ(mine->tableView()->separatorStyle(), ui::TableViewCellSeparatorStyle::None);
        const auto request = answered(kMinePath, 1, *mine->progressHUD());
        ASSERT_TRUE(request);
        EXPECT_EQ(request->field("student_id"), signedIn ? "1024" : "-1");
        EXPECT_EQ(request->field("minId"), kLargest);
        EXPECT_TRUE(signedOver(*request, { "student_id", "minId" })) << "signed over the id, then the key's digits";
        EXPECT_EQ(server().lastRequestTo(kMinePath)->status, 200) << "the server took the sign";
        EXPECT_EQ(mine->dataArray().size(), signedIn ? 4u : 0u) << "the demo student's four items";
        navigation()->popToRootViewController(false);
    }
}


TEST_F(MarketPagingTest, APullWhileAPageIsOnItsWayAsksForNothingMore)
{
    signIn();
    // The first page is held at the server until releaseAnswers.
    const auto firstPage = server().scriptHeld(kMinePath, refserver::ScriptedAnswer::json(page({ 9, 8 })));
    auto mine = open(std::make_shared<MyPublishController>());
    // The pull comes while the first page waits at the server.
    ASSERT_TRUE(settleBesideHeld());
    mine->refreshFooter()->beginRefreshing();
    // The pull is refused outright: the footer does not start refreshing.
    EXPECT_FALSE(mine->refreshFooter()->isRefreshing());
    server().releaseAnswers(firstPage);
    ASSERT_TRUE(answered(kMinePath, 1, *mine->progressHUD()));
    // Still one request after the release, and the held page is what shows.
    EXPECT_EQ(server().requestsTo(kMinePath).size(), 1u);
    EXPECT_EQ(ids(*mine), (std::vector<long long> { 9, 8 }));
}

} // namespace

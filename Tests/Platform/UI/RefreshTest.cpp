/*
 * Tests a pull-to-refresh header and a load-more footer attached to a 320×440 scroll view with 880
 * points of content. addRefreshHeader and addRefreshFooter each get the ListScreen and a member
 * function to call. ListScreen counts the calls, so tests can see which drags trigger which
 * action, whether the offset keeps the indicator in view while refreshing, and what endRefreshing
 * restores.
 */
#include "Platform/UI/Lists/RefreshFooter.h"
#include "Platform/UI/Lists/RefreshHeader.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

namespace {

using namespace ui;

struct ListScreen {
    int headerCalls { 0 };
    int footerCalls { 0 };
    void headerRereshing() { ++headerCalls; }
    void footerRereshing() { ++footerCalls; }
};

class RefreshTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    std::shared_ptr<ScrollView> list = make<ScrollView>(Rect { 0, 0, 320, 440 });
    std::shared_ptr<ListScreen> screen = std::make_shared<ListScreen>();
    TouchDispatcher touches { root };
    std::shared_ptr<RefreshHeader> header;
    std::shared_ptr<RefreshFooter> footer;

    void SetUp() override
    {
        PlatformTest::SetUp();
        root->addSubview(list);
        list->setContentSize({ 320, 880 });
        // The screen goes in as a shared pointer. AGoneScreenIsNotCalled resets it, and the header
        // must still start refreshing.
        header = addRefreshHeader(*list, screen, &ListScreen::headerRereshing);
        footer = addRefreshFooter(*list, screen, &ListScreen::footerRereshing);
    }
};

TEST_F(RefreshTest, PullDownPastTheHeaderRefreshesUntilEnded)
{
    // A 250-point pull down goes past the header.
    touches.drag({ 100, 50 }, { 100, 300 }, 10);
    EXPECT_EQ(screen->headerCalls, 1);
    EXPECT_TRUE(header->isRefreshing());
    // The offset stays at -kHeight while refreshing, so the indicator remains visible.
    EXPECT_EQ(list->contentOffset().y, -RefreshView::kHeight); // the indicator stays in view
    advance(1);
    header->endRefreshing();
    EXPECT_FALSE(header->isRefreshing());
    EXPECT_EQ(list->contentInset().top, 0);
    EXPECT_EQ(list->contentOffset().y, 0);
}

TEST_F(RefreshTest, ShortPullDoesNothing)
{
    // A 70-point pull is too short, so nothing refreshes and the offset returns to 0.
    touches.drag({ 100, 50 }, { 100, 120 }, 10);
    advance(1);
    EXPECT_EQ(screen->headerCalls, 0);
    EXPECT_EQ(list->contentOffset().y, 0);
}

TEST_F(RefreshTest, PullUpPastTheEndLoadsMore)
{
    // 440 is the 880-point content minus the 440-point view height, which is the bottom.
    list->setContentOffset({ 0, 440 }); // at the bottom
    touches.drag({ 100, 400 }, { 100, 150 }, 10);
    EXPECT_EQ(screen->footerCalls, 1);
    EXPECT_EQ(screen->headerCalls, 0);
    EXPECT_EQ(list->contentOffset().y, 440 + RefreshView::kHeight);
    footer->endRefreshing();
    EXPECT_EQ(list->contentOffset().y, 440);
}

TEST_F(RefreshTest, BeginRefreshingInCodeSendsTheActionOnce)
{
    header->beginRefreshing();
    // A second begin while already refreshing does not send the action again.
    header->beginRefreshing();
    EXPECT_EQ(screen->headerCalls, 1);
    EXPECT_EQ(list->contentOffset().y, -RefreshView::kHeight);
}

TEST_F(RefreshTest, AGoneScreenIsNotCalled)
{
    screen.reset();
    header->beginRefreshing(); // must not call into freed memory
    EXPECT_TRUE(header->isRefreshing());
}

} // namespace

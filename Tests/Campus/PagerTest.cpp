// The campus pages pager: its tabs, its content screens and its beacon.

#include "Tests/Campus/CampusTest.h"

#include "Class/Campus/LookAllSchoolViewController.h"
#include "Class/Campus/LookSchoolViewController.h"
#include "Class/Campus/WatchSchoolController.h"

#include "Class/Core/Helpers/ColorHelper.h"

#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Views/LayoutRegistry.h"

namespace {

using namespace campustest;

// The fixture adds nothing of its own, so each test runs on CampusTest's signIn, openPager, tap,
// settle and request counting, and starts from a fresh state.
class PagerTest : public CampusTest {};

TEST_F(PagerTest, OpensOnTheSchoolNewsWithThreeTabs)
{
    signIn();
    auto pager = openPager();
    auto& tabs = pager->pager();
    // The campus-information screen's layout is expected to be registered once the pager is open,
    // even though its tab has not been built.
    EXPECT_TRUE(ui::LayoutRegistry::hasLayout("WatchSchoolController"));
    ASSERT_EQ(tabs.tabCount(), 3);
    EXPECT_EQ(tabs.selectedIndex(), 0);
    // Only the selected tab's screen is built when the pager opens, so tab 0 casts to the news
    // screen while tabs 1 and 2 still return nothing from loadedViewControllerAtIndex.
    auto first = std::dynamic_pointer_cast<LookSchoolViewController>(tabs.viewControllerAtIndex(0));
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isAppeared());
    // perSVC holds the pager that created the screen, which is how a content screen reaches the
    // pager that owns it.
    EXPECT_EQ(first->perSVC(), pager);
    EXPECT_FALSE(tabs.loadedViewControllerAtIndex(1));
    EXPECT_FALSE(tabs.loadedViewControllerAtIndex(2));

    // Each tab container's first subview is a label; it must carry these titles in tab order at 13
    // points, so reordering the tabs fails here.
    const std::vector<std::string> titles { "学校要闻", "综合新闻", "校园信息" };
    for (int i = 0; i < 3; ++i) {
        auto label = std::dynamic_pointer_cast<ui::Label>(tabs.tabContainerAtIndex(i)->subviews().at(0));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), titles[static_cast<size_t>(i)]);
        EXPECT_EQ(label->font().pointSize, 13);
    }
    // tabTitle is expected to give the last title for an index past the three tabs; 7 yields the
    // third title.
    EXPECT_EQ(HostViewController::tabTitle(7), "校园信息");
    EXPECT_EQ(tabs.valueForOption(ui::TabPagerOption::CenterCurrentTab), 1);
    // The indicator colour is built from a hex string at alpha 0.64, and the tab strip is light
    // grey at alpha 0.75 and 44 points tall.
    EXPECT_EQ(tabs.indicator()->backgroundColor(), ColorHelper::colorWithARGBString("1e88ba", 0.64));
    EXPECT_EQ(tabs.tabsView()->backgroundColor(), ui::Color::rgb255(234, 234, 234, 0.75));
    EXPECT_EQ(tabs.tabsView()->frame().height(), 44);
}

TEST_F(PagerTest, ATabTapShowsItsScreenMadeOnceWithThePager)
{
    signIn();
    auto pager = openPager();
    auto& tabs = pager->pager();
    ASSERT_TRUE(tap("综合新闻"));
    EXPECT_EQ(tabs.selectedIndex(), 1);
    // loadedViewControllerAtIndex returns only a screen that has already been built, so a non-null
    // cast here proves that the tap created the general-news screen.
    auto general = std::dynamic_pointer_cast<LookAllSchoolViewController>(tabs.loadedViewControllerAtIndex(1));
    ASSERT_TRUE(general);
    EXPECT_TRUE(general->isAppeared());
    // Switching tabs hides the previous screen but keeps it loaded.
    EXPECT_FALSE(tabs.loadedViewControllerAtIndex(0)->isAppeared());
    EXPECT_EQ(general->perSVC(), pager);
    // The indicator moves to the tapped tab, so its x must equal that tab container's x.
    EXPECT_EQ(tabs.indicator()->frame().x(), tabs.tabContainerAtIndex(1)->frame().x());

    ASSERT_TRUE(tap("校园信息"));
    auto campus = std::dynamic_pointer_cast<WatchSchoolController>(tabs.loadedViewControllerAtIndex(2));
    ASSERT_TRUE(campus);
    EXPECT_EQ(campus->perSVC(), pager);
    ASSERT_TRUE(tap("综合新闻"));
    // Going back to tab 1 returns the same object, so each screen is made once and then reused.
    EXPECT_EQ(tabs.loadedViewControllerAtIndex(1), general);
    // The loads the tabs started have reached the server (the loop settled)
    // before they are counted.
    settle();
    EXPECT_EQ(requestCount("School/getSchoolNews"), 2u); // one per news tab, none again
}

// Signed out, opening the pager sends no gatherData request even after settling; signed in, it
// sends exactly one, with type "2" and the student's id.
TEST_F(PagerTest, SendsTheBeaconOnlyWhenSignedIn)
{
    openPager();
    settle();
    EXPECT_EQ(requestCount("Gather/gatherData"), 0u);

    signIn();
    openPager();
    // waitForRequest waits for the beacon to be recorded, so the count that follows already
    // includes it.
    const auto beacon = waitForRequest(actionPath("Gather/gatherData"));
    ASSERT_TRUE(beacon);
    EXPECT_EQ(beacon->field("type"), "2");
    EXPECT_EQ(beacon->field("student_id"), kStudentId);
    EXPECT_EQ(requestCount("Gather/gatherData"), 1u);
}

TEST_F(PagerTest, BackPopsThePager)
{
    signIn();
    auto pager = openPager();
    // back() only starts the pop; finishPendingTransition completes it before the top controller
    // is compared.
    pager->back();
    navigation()->finishPendingTransition();
    EXPECT_NE(navigation()->topViewController(), pager);
}

} // namespace

/*
 * Tests the tab pager controller: a strip of tab views above a paged content area, with one child
 * screen per tab made on demand. Host is the pager controller and also its own data source and
 * delegate. It makes a label per tab and a RecordingController per screen that writes lifecycle
 * calls into the shared log. It also answers options from a map and counts how often each screen
 * index is requested. Each test shows a Host, drives it with window touches, wheel scrolls or
 * selectTabAtIndex, and checks selection, appearance order, frames and strip offsets.
 */
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controllers/TabPager.h"
#include "Platform/UI/Lists/WheelScrolling.h"
#include "Tests/Platform/UI/ControllerTestSupport.h"

#include <gmock/gmock.h>

#include <map>

using namespace uitest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A pager host over the plain screen base, with recording content screens
// and options a test can set.
class Host : public ui::TabPagerController<ui::ViewController>,
             public ui::TabPagerDataSource,
             public ui::TabPagerDelegate {
public:
    Host(int tabs, std::shared_ptr<Log> log) : m_tabs(tabs), m_log(std::move(log)) {}

    void viewDidLoad() override
    {
        // Data source and delegate are set before setupPager, since the pager's layout depends on
        // their answers (see the options tests).
        pager().setDataSource(this);
        pager().setDelegate(this);
        setupPager();
    }

    int numberOfTabsForTabPager(ui::TabPager&) override { return m_tabs; }
    ui::ViewPtr viewForTabAtIndex(ui::TabPager&, int index) override
    {
        auto label = ui::make<ui::Label>();
        label->setText("tab" + std::to_string(index));
        label->sizeToFit();
        return label;
    }
    ui::ViewControllerPtr contentViewControllerForTabAtIndex(ui::TabPager&, int index) override
    {
        // Counts each request, so tests can show that a screen is made once per index and then
        // kept.
        ++asked[index];
        // Appended, because a literal before a temporary std::string draws a
        // false -Wrestrict from GCC 12 at -O2.
        return std::make_shared<RecordingController>(std::string("C").append(std::to_string(index)), m_log);
    }
    double valueForOption(ui::TabPager&, ui::TabPagerOption option, double defaultValue) override
    {
        const auto it = options.find(option);
        // Options missing from the map fall back to the pager's own default.
        return it == options.end() ? defaultValue : it->second;
    }
    void didChangeTabToIndex(ui::TabPager&, int index) override { changes.push_back(index); }

    std::map<ui::TabPagerOption, double> options;
    std::map<int, int> asked;
    std::vector<int> changes;

private:
    int m_tabs;
    std::shared_ptr<Log> m_log;
};

class TabPagerTest : public ControllerTest {
protected:
    std::shared_ptr<Host> showHost(int tabs, std::map<ui::TabPagerOption, double> options = {})
    {
        // The host shares the fixture's log, so lifecycle calls from every child land in one list.
        auto host = std::make_shared<Host>(tabs, log);
        // Options are in place before show() loads the host's view.
        host->options = std::move(options);
        show(host);
        return host;
    }

    // A finger drag on the window, from one point to another.
    void drag(ui::Point from, ui::Point to)
    {
        window->sendTouch(ui::Touch::Phase::Began, from);
        // Ten moves, one every 1/60 s, along a straight line. i / 10 steps the fraction from 0.1
        // to 1.
        for (int i = 1; i <= 10; ++i) {
            advance(1.0 / 60);
            window->sendTouch(ui::Touch::Phase::Moved,
                              { from.x + (to.x - from.x) * i / 10, from.y + (to.y - from.y) * i / 10 });
        }
        window->sendTouch(ui::Touch::Phase::Ended, to);
        // Waits out deceleration so the page has settled before the checks.
        advance(ui::ScrollView::kDecelerationDuration);
    }

    void tapAt(ui::Point point)
    {
        window->sendTouch(ui::Touch::Phase::Began, point);
        // Began and Ended with no time between them, so the pair counts as a tap.
        window->sendTouch(ui::Touch::Phase::Ended, point);
    }

    // The view's centre in window coordinates, for tapping.
    ui::Point centreOf(const ui::View& view) { return view.convertPointToView(view.bounds().center(), nullptr); }

    std::shared_ptr<Log> log = std::make_shared<Log>();
};

TEST_F(TabPagerTest, ShowsTheFirstTabAndOnlyItAppears)
{
    auto host = showHost(3);
    EXPECT_EQ(host->pager().selectedIndex(), 0);
    // Only index 0 was requested, and only once; other tabs' screens aren't made up front.
    EXPECT_THAT(host->asked, ElementsAre(std::pair(0, 1)));
    // The child's full first appearance: attached to its parent, loaded, then both appear calls.
    EXPECT_THAT(*log, ElementsAre("C0.willMoveToParent", "C0.viewDidLoad", "C0.viewWillAppear", "C0.viewDidAppear"));
    EXPECT_EQ(host->pager().viewControllerAtIndex(0)->parentViewController(), host);
}

TEST_F(TabPagerTest, AsksOncePerIndexAndKeepsTheScreen)
{
    auto host = showHost(3);
    auto first = host->pager().viewControllerAtIndex(0);
    host->pager().selectTabAtIndex(2);
    host->pager().selectTabAtIndex(0);
    host->pager().selectTabAtIndex(2);
    // Four selections but only two requests: 0 at the start and 2 on its first visit. Revisits
    // reuse the kept screen.
    EXPECT_THAT(host->asked, ElementsAre(std::pair(0, 1), std::pair(2, 1)));
    EXPECT_EQ(host->pager().viewControllerAtIndex(0), first);
    // Each selection is reported, starting with the initial one at 0.
    EXPECT_THAT(host->changes, ElementsAre(0, 2, 0, 2));
}

TEST_F(TabPagerTest, ChangingTabsMovesTheAppearanceCalls)
{
    auto host = showHost(3);
    log->clear();
    host->pager().selectTabAtIndex(1);
    // The old screen fully disappears before the new one is attached, loaded and shown.
    EXPECT_THAT(*log, ElementsAre("C0.viewWillDisappear", "C0.viewDidDisappear", "C1.willMoveToParent",
                                  "C1.viewDidLoad", "C1.viewWillAppear", "C1.viewDidAppear"));
    log->clear();
    host->pager().selectTabAtIndex(0);
    // C0 is already loaded and attached, so coming back gives it only the appear calls.
    EXPECT_THAT(*log, ElementsAre("C1.viewWillDisappear", "C1.viewDidDisappear", "C0.viewWillAppear",
                                  "C0.viewDidAppear"));
}

TEST_F(TabPagerTest, ATapOnATabShowsItsScreenAndMovesTheIndicator)
{
    auto host = showHost(3);
    auto& pager = host->pager();
    const auto tab2 = pager.tabContainerAtIndex(2);
    tapAt(centreOf(*tab2));
    EXPECT_EQ(pager.selectedIndex(), 2);
    EXPECT_TRUE(pager.viewControllerAtIndex(2)->isAppeared());
    EXPECT_FALSE(pager.viewControllerAtIndex(0)->isAppeared());
    // The indicator takes the selected tab container's x and width.
    EXPECT_EQ(pager.indicator()->frame().x(), tab2->frame().x());
    EXPECT_EQ(pager.indicator()->frame().width(), tab2->frame().width());
}

TEST_F(TabPagerTest, AHorizontalSwipeOfTheContentChangesTheTab)
{
    auto host = showHost(3);
    auto& pager = host->pager();
    // A 220-point leftward swipe across the 320-wide content moves to the next tab.
    drag({ 260, 300 }, { 40, 300 });
    EXPECT_EQ(pager.selectedIndex(), 1);
    EXPECT_TRUE(pager.viewControllerAtIndex(1)->isAppeared());
    // Swiping back makes the screen left behind disappear.
    drag({ 40, 300 }, { 260, 300 });
    EXPECT_EQ(pager.selectedIndex(), 0);
    EXPECT_FALSE(pager.viewControllerAtIndex(1)->isAppeared());
}

TEST_F(TabPagerTest, ASidewaysWheelClickChangesTheTabAsASwipeDoes)
{
    auto host = showHost(3);
    auto& pager = host->pager();
    // A wheel click of x 1 moves one tab right; the call returns true when the event was taken.
    EXPECT_TRUE(ui::scrollByWheel(*window, { 160, 300 }, { 1, 0 }));
    EXPECT_EQ(pager.selectedIndex(), 1);
    EXPECT_TRUE(pager.viewControllerAtIndex(1)->isAppeared());
    EXPECT_TRUE(ui::scrollByWheel(*window, { 160, 300 }, { -1, 0 }));
    EXPECT_EQ(pager.selectedIndex(), 0);
    EXPECT_FALSE(pager.viewControllerAtIndex(1)->isAppeared());
}

TEST_F(TabPagerTest, DefaultsLayTheStripOnTopWithThreeTabsAcross)
{
    auto host = showHost(3);
    auto& pager = host->pager();
    // The default strip sits on top, 44 high and full width; the content takes the rest of the
    // 568-point screen.
    EXPECT_EQ(pager.tabsView()->frame(), (ui::Rect { 0, 0, 320, 44 }));
    EXPECT_EQ(pager.contentView()->frame(), (ui::Rect { 0, 44, 320, 568 - 44 }));
    const auto second = pager.tabContainerAtIndex(1)->frame();
    // Three tabs split 320 evenly, so tab 1 starts at 320 / 3.
    EXPECT_DOUBLE_EQ(second.x(), 320.0 / 3);
    EXPECT_DOUBLE_EQ(second.width(), 320.0 / 3);
    EXPECT_EQ(second.height(), 44);
    EXPECT_EQ(pager.tabsView()->backgroundColor(), ui::TabPager::kDefaultTabsViewColor);
    EXPECT_EQ(pager.contentView()->backgroundColor(), ui::TabPager::kDefaultContentColor);
    EXPECT_EQ(pager.indicator()->backgroundColor(), ui::TabPager::kDefaultIndicatorColor);
    // The default tab offset of 56 is where a tab sits when centring is off.
    EXPECT_EQ(pager.valueForOption(ui::TabPagerOption::TabOffset), 56);
}

TEST_F(TabPagerTest, OptionsFromTheDelegateWin)
{
    // TabLocation 0 puts the strip at the bottom, as the frames below show.
    auto host = showHost(6, { { ui::TabPagerOption::TabLocation, 0 },
                              { ui::TabPagerOption::StartFromSecondTab, 1 },
                              { ui::TabPagerOption::CenterCurrentTab, 1 },
                              { ui::TabPagerOption::TabHeight, 30 },
                              { ui::TabPagerOption::TabWidth, 100 } });
    auto& pager = host->pager();
    EXPECT_EQ(pager.selectedIndex(), 1);
    // Starting from the second tab means index 1 is the only one requested.
    EXPECT_THAT(host->asked, ElementsAre(std::pair(1, 1)));
    EXPECT_EQ(pager.tabsView()->frame(), (ui::Rect { 0, 568 - 30, 320, 30 }));
    EXPECT_EQ(pager.contentView()->frame(), (ui::Rect { 0, 0, 320, 568 - 30 }));
    // Tab 3 spans 300..400: centred, the strip starts at 350 - 160.
    pager.selectTabAtIndex(3);
    EXPECT_EQ(pager.tabsView()->contentOffset().x, 190);
    // The last tab cannot be centred past the strip's end.
    pager.selectTabAtIndex(5);
    // Six 100-point tabs make a 600-wide strip, so the offset is clamped to 600 - 320 = 280.
    EXPECT_EQ(pager.tabsView()->contentOffset().x, 600 - 320);
}

TEST_F(TabPagerTest, WithoutCentringTheCurrentTabSitsAtTheOffset)
{
    auto host = showHost(6, { { ui::TabPagerOption::TabWidth, 100 } });
    host->pager().selectTabAtIndex(3);
    // Tab 3 starts at 300 and is placed 56 points from the strip's left edge, giving an offset of
    // 244.
    EXPECT_EQ(host->pager().tabsView()->contentOffset().x, 300 - 56);
}

TEST_F(TabPagerTest, NoTabsShowsNothing)
{
    auto host = showHost(0);
    // -1 means that no tab is selected.
    EXPECT_EQ(host->pager().selectedIndex(), -1);
    EXPECT_THAT(host->asked, IsEmpty());
    // Selecting an index that doesn't exist leaves the selection at -1.
    host->pager().selectTabAtIndex(0);
    EXPECT_EQ(host->pager().selectedIndex(), -1);
}

} // namespace

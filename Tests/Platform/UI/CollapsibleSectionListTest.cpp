/*
 * Checks a list of title bars, each of which opens to show a content view supplied by a delegate.
 * Sections provides three titled sections, content labels 30, 80 and 10 high, and the bar colours.
 * Tests call reloadData after setDelegate, open and close sections by tapping a bar or calling
 * toggleSection, and check placement and content size. Out-of-range section numbers are expected
 * to do nothing.
 */
#include "Platform/UI/Lists/CollapsibleSectionList.h"
#include "Platform/UI/Text/Label.h"
#include "Tests/Support/PlatformTest.h"

namespace {

using namespace ui;

class Sections : public CollapsibleSectionListDelegate {
public:
    // Pairs of title and content height; a test shrinks this list and reloads to see the list
    // follow.
    std::vector<std::pair<std::string, double>> items { { "一", 30 }, { "二", 80 }, { "三", 10 } };
    int numberOfSections(CollapsibleSectionList&) override { return static_cast<int>(items.size()); }
    std::string titleForSection(CollapsibleSectionList&, int section) override { return items.at(section).first; }
    ViewPtr contentViewForSection(CollapsibleSectionList&, int section) override
    {
        // The x of 20 is kept when the view is shown, and the height comes from items.
        return make<Label>(Rect { 20, 0, 280, items.at(section).second });
    }
    Color titleBarColor(CollapsibleSectionList&) override { return Color::rgb255(242, 242, 242); }
    Color titleTextColor(CollapsibleSectionList&) override { return Color::white(0.1, 0.5); }
};

class CollapsibleSectionListTest : public testsupport::PlatformTest {};

TEST_F(CollapsibleSectionListTest, BarsInTheDelegatesColoursOpenOnTheirContentAndCloseAgain)
{
    auto sections = std::make_shared<Sections>();
    auto list = make<CollapsibleSectionList>(Rect { 0, 0, 320, 400 });
    list->setDelegate(sections);
    list->reloadData();
    ASSERT_EQ(list->numberOfSections(), 3);
    EXPECT_EQ(list->titleBar(1)->titleForState(ControlState::Normal), "二");
    EXPECT_EQ(list->titleBar(1)->backgroundColor(), Color::rgb255(242, 242, 242));
    EXPECT_EQ(list->titleBar(1)->titleColorForState(ControlState::Normal), Color::white(0.1, 0.5));
    EXPECT_FALSE(list->contentView(0)->superview()) << "sections start closed";

    // Tapping bar 0 sends TouchUpInside, which opens section 0 and adds its content view to the
    // list.
    list->titleBar(0)->sendActionsForControlEvents(ControlEvents::TouchUpInside);
    EXPECT_TRUE(list->isSectionOpen(0));
    EXPECT_EQ(list->contentView(0)->superview(), list.get());
    const double bar = CollapsibleSectionList::kTitleBarHeight;
    EXPECT_EQ(list->contentView(0)->frame().origin.x, 20);
    // The content sits below its own bar, and the bars after it are pushed below the content's
    // bottom.
    EXPECT_GE(list->contentView(0)->frame().origin.y, bar);
    EXPECT_GE(list->titleBar(1)->frame().origin.y, list->contentView(0)->frame().maxY()) << "later bars move down";
    const double openHeight = list->contentSize().height;

    list->toggleSection(0);
    EXPECT_FALSE(list->isSectionOpen(0));
    EXPECT_FALSE(list->contentView(0)->superview());
    // Closing removes only the 30-point content, so the content height shrinks by exactly 30 with
    // no extra spacing.
    EXPECT_DOUBLE_EQ(list->contentSize().height, openHeight - 30);
}

TEST_F(CollapsibleSectionListTest, ReloadAsksAgainAndOutOfRangeSectionsDoNothing)
{
    auto sections = std::make_shared<Sections>();
    auto list = make<CollapsibleSectionList>(Rect { 0, 0, 320, 400 });
    // Without a delegate a reload finds no sections.
    list->reloadData();
    EXPECT_EQ(list->numberOfSections(), 0) << "no delegate, no sections";
    list->setDelegate(sections);
    list->reloadData();
    // Section 2 is opened, then the delegate drops to two sections; after the reload there is no
    // bar 2, and toggling 5 or -1 does nothing.
    list->toggleSection(2);
    sections->items.pop_back();
    list->reloadData();
    EXPECT_EQ(list->numberOfSections(), 2);
    list->toggleSection(5);
    list->toggleSection(-1);
    EXPECT_EQ(list->titleBar(2), nullptr);
}

} // namespace

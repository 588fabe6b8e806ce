/*
 * Exercises the toolbar's layout, taps, tint and drawing. Each test puts a 320 by 44 toolbar at
 * the bottom of a 320 by 568 root view and gives it items. It then finds the views made for those
 * items through viewOf, which lays the toolbar out first. Taps go through a TouchDispatcher on the
 * root, and each titled item's action appends its title to tapped, so a test can check which
 * actions ran and in what order.
 */
#include "Platform/UI/Controllers/NavigationBar.h"
#include "Platform/UI/Controllers/Toolbar.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

#include <string>
#include <vector>

namespace {

using namespace ui;

class ToolbarTest : public testsupport::PlatformTest {
protected:
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    // y = 524 puts the toolbar's bottom at the root's 568, so taps at 524 + 22 land on its
    // vertical middle.
    ToolbarPtr toolbar = make<Toolbar>(Rect { 0, 524, 320, 44 });
    TouchDispatcher touches { root };
    std::vector<std::string> tapped;

    void SetUp() override
    {
        PlatformTest::SetUp();
        // The dispatcher only reaches views under root, so the toolbar must be a subview before
        // any tap.
        root->addSubview(toolbar);
    }

    BarButtonItemPtr titled(const std::string& title)
    {
        // The title is captured by value, so each item records its own title even after the
        // caller's string is gone.
        return std::make_shared<BarButtonItem>(title, BarButtonItemStyle::Plain, [this, title] { tapped.push_back(title); });
    }
    // The view that shows the item (in the toolbar's subviews, in item order).
    View& viewOf(const BarButtonItemPtr& item)
    {
        // Layout runs first so that item views exist and their frames are current before the
        // search.
        toolbar->layoutIfNeeded();
        for (auto& view : toolbar->subviews())
            if (auto* bar = dynamic_cast<BarItemView*>(view.get()); bar && bar->item() == item)
                return *bar;
            else if (view == item->customView())
                return *view;
        // The toolbar is returned only so the caller gets a reference; the test has already
        // failed.
        ADD_FAILURE() << "no view for the item";
        return *toolbar;
    }
    Color textColorOf(const BarButtonItemPtr& item)
    {
        DrawList list;
        viewOf(item).draw(list);
        // at(0) throws on an empty list, and std::get throws if the first draw item is not text.
        return std::get<DrawText>(list.items().at(0)).color;
    }
};

TEST_F(ToolbarTest, FlexibleSpacesShareTheRoomThatIsLeft)
{
    auto a = titled("取消"), b = titled("确定");
    toolbar->setItems({ a, Toolbar::flexibleSpaceItem(), b });
    EXPECT_EQ(viewOf(a).frame().x(), Toolbar::kEdgeMargin);
    // The flexible space takes whatever width is left, pushing b against the right margin.
    EXPECT_DOUBLE_EQ(viewOf(b).frame().maxX(), 320 - Toolbar::kEdgeMargin);
    EXPECT_EQ(viewOf(a).frame().height(), 44);

    toolbar->setItems({ Toolbar::flexibleSpaceItem(), a, Toolbar::flexibleSpaceItem() });
    // Two flexible spaces split the leftover width equally, which centres a at 160.
    EXPECT_DOUBLE_EQ(viewOf(a).frame().midX(), 160);
    EXPECT_EQ(toolbar->subviews().size(), 1u); // the views of the earlier items are gone
}

TEST_F(ToolbarTest, ItemsGoLeftToRightWithFixedSpaces)
{
    auto a = titled("A"), b = titled("B");
    auto custom = make<View>(Rect { 0, 0, 30, 30 });
    auto c = std::make_shared<BarButtonItem>(custom);
    toolbar->setItems({ a, Toolbar::fixedSpaceItem(20), b, c });
    // The fixed space is laid out like an item, with kItemSpacing on each side of its 20 points.
    const double bx = Toolbar::kEdgeMargin + viewOf(a).frame().width() + Toolbar::kItemSpacing + 20 + Toolbar::kItemSpacing;
    EXPECT_DOUBLE_EQ(viewOf(b).frame().x(), bx);
    // A custom view keeps its 30 by 30 size and is centred vertically: (44 - 30) / 2 = 7.
    EXPECT_EQ(custom->frame(), (Rect { viewOf(b).frame().maxX() + Toolbar::kItemSpacing, 7, 30, 30 }));
}

TEST_F(ToolbarTest, ATapRunsTheItemsAction)
{
    auto a = titled("取消"), b = titled("确定");
    toolbar->setItems({ a, Toolbar::flexibleSpaceItem(), b });
    touches.tap({ viewOf(b).frame().midX(), 524 + 22 });
    touches.tap({ 160, 524 + 22 }); // on the flexible space
    a->setEnabled(false);
    // A disabled item swallows the tap without running its action.
    touches.tap({ viewOf(a).frame().midX(), 524 + 22 });
    EXPECT_EQ(tapped, std::vector<std::string> { "确定" });
}

TEST_F(ToolbarTest, ItemsTakeTheToolbarsTintUnlessTheyHaveTheirOwn)
{
    auto a = titled("A"), b = titled("B");
    b->setTintColor(Color::red());
    toolbar->setItems({ a, b });
    // The toolbar's tint is set after the items, so items must pick it up when drawn rather than
    // when added.
    toolbar->setTintColor(Color::white());
    EXPECT_EQ(textColorOf(a), Color::white());
    EXPECT_EQ(textColorOf(b), Color::red());
}

TEST_F(ToolbarTest, ViewsTheScreenAddsStayWhereTheyWerePut)
{
    auto button = make<View>(Rect { 10, 0, 30, 30 });
    toolbar->addSubview(button);
    toolbar->setItems({ titled("A") });
    // A relayout from the new frame must not move or take away a subview that is not an item's.
    toolbar->setFrame({ 0, 300, 320, 44 });
    EXPECT_EQ(button->frame(), (Rect { 10, 0, 30, 30 }));
    EXPECT_EQ(button->superview(), toolbar.get());
}

TEST_F(ToolbarTest, DrawsItsBackgroundImageOrItsColour)
{
    toolbar->setBarTintColor(Color::blue());
    DrawList plain;
    toolbar->draw(plain);
    EXPECT_EQ(std::get<DrawFill>(plain.items().at(0)).color, Color::blue());
    auto picture = media::Image::named("header");
    toolbar->setBackgroundImage(picture);
    DrawList pictured;
    toolbar->draw(pictured);
    // The image is drawn over the toolbar's own bounds, in local coordinates, in place of the
    // fill.
    EXPECT_EQ(std::get<DrawImage>(pictured.items().at(0)).rect, (Rect { 0, 0, 320, 44 }));
}

} // namespace

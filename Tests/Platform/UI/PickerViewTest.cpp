/*
 * Tests a two-wheel picker whose data source and delegate are the same Places object: wheel 0
 * lists provinces, and wheel 1 lists the cities of whichever province wheel 0 currently has
 * selected. SetUp puts the picker into a root view and registers Places with it. Drags and taps go
 * through a dispatcher on that root, so they reach each wheel by screen position. Places logs
 * every didSelectRow as "component:row", which lets tests check that gestures are reported and
 * selectRow calls made in code are not.
 */
#include "Platform/UI/Text/Label.h"
#include "Platform/UI/Controls/PickerView.h"
#include "Platform/UI/Views/TouchDispatcher.h"
#include "Tests/Support/PlatformTest.h"

#include <map>
#include <string>
#include <vector>

namespace {

using namespace ui;

// A province-and-city wheel: picking a province shows its cities from the first.
struct Places : PickerViewDataSource, PickerViewDelegate {
    // Each pair holds a province title and its cities. A pair's index is its row in wheel 0.
    std::vector<std::pair<std::string, std::vector<std::string>>> provinces;
    // Components listed here get a fixed width. Any other component answers kAutomatic.
    std::map<int, double> widths;
    // Each didSelectRow call is appended here as "component:row", for example "1:3".
    std::vector<std::string> calls;
    // When true, wheel 1 rows come from viewForRow rather than from the picker's own titles.
    bool customRows { false };
    // Counts the viewForRow calls that received a view to reuse.
    int reusedViews { 0 };

    // Reads wheel 0's selection each time, so wheel 1's count and titles always follow the current
    // province. When the selection is -1, it returns a function-local static empty list, which
    // keeps the returned reference valid.
    const std::vector<std::string>& cities(PickerView& picker)
    {
        static const std::vector<std::string> none;
        const int p = picker.selectedRowInComponent(0);
        return p < 0 ? none : provinces[static_cast<size_t>(p)].second;
    }
    int numberOfComponentsInPickerView(PickerView&) override { return 2; }
    int numberOfRowsInComponent(PickerView& picker, int component) override
    {
        return static_cast<int>(component == 0 ? provinces.size() : cities(picker).size());
    }
    std::string titleForRow(PickerView& picker, int row, int component) override
    {
        return component == 0 ? provinces[static_cast<size_t>(row)].first : cities(picker)[static_cast<size_t>(row)];
    }
    std::shared_ptr<View> viewForRow(PickerView&, int row, int component, std::shared_ptr<View> reusing) override
    {
        // Returning null leaves the row to the picker's title label, which titleAt reads.
        if (!customRows || component != 1)
            return nullptr;
        if (reusing)
            ++reusedViews;
        auto view = reusing ? reusing : make<View>();
        // Tags each view 1000 + row, so a view reused for row 30 reads 1030 and tests can tell
        // which row it now shows.
        view->setTag(1000 + row);
        return view;
    }
    void didSelectRow(PickerView& picker, int row, int component) override
    {
        calls.push_back(std::to_string(component) + ":" + std::to_string(row));
        if (component == 0) {
            // The city list depends on the province, so wheel 1 is reloaded and turned back to its
            // first row. These programmatic calls add nothing to the calls log.
            picker.reloadComponent(1);
            picker.selectRow(0, 1, true);
        }
    }
    double widthForComponent(PickerView&, int component) override
    {
        auto it = widths.find(component);
        return it == widths.end() ? kAutomatic : it->second;
    }
};

class PickerViewTest : public testsupport::PlatformTest {
protected:
    // The picker sits 100 points down and is 216 high, so the middle of its wheels lies at 100 +
    // 108 in root coordinates.
    std::shared_ptr<View> root = make<View>(Rect { 0, 0, 320, 568 });
    PickerViewPtr picker = make<PickerView>(Rect { 0, 100, 320, 216 });
    std::shared_ptr<Places> places = std::make_shared<Places>();
    TouchDispatcher touches { root };
    // The middle of the wheels, in the root's coordinates.
    static constexpr double kMiddle = 100 + 108;

    void SetUp() override
    {
        PlatformTest::SetUp();
        std::vector<std::string> many;
        for (int i = 0; i < 40; ++i)
            many.push_back("市" + std::to_string(i));
        // The provinces have 1, 3 and 40 cities. The 40 make wheel 1 long enough that only some of
        // its rows can have views.
        places->provinces = { { "北京", { "北京" } }, { "河北", { "石家庄", "保定", "唐山" } }, { "广东", many } };
        root->addSubview(picker);
        picker->setDataSource(places);
        picker->setDelegate(places);
    }

    std::string titleAt(int row, int component)
    {
        // A row without a view, or a row whose view is not a Label, reads "(none)".
        auto label = std::dynamic_pointer_cast<Label>(picker->viewForRow(row, component));
        return label ? label->text() : "(none)";
    }
    // Takes the picker's x plus the midX of the component's subview. This assumes subview i is
    // wheel i.
    double columnX(int component) { return picker->frame().x() + picker->subviews()[static_cast<size_t>(component)]->frame().midX(); }
};

TEST_F(PickerViewTest, StartsOnTheFirstRowsAndShowsTheirTitles)
{
    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->numberOfRowsInComponent(0), 3);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    EXPECT_EQ(titleAt(0, 0), "北京");
    EXPECT_EQ(titleAt(2, 0), "广东");
    // The selected row is centred at 108, half the picker's height, and each following row is one
    // kDefaultRowHeight lower.
    EXPECT_EQ(picker->viewForRow(0, 0)->frame().midY(), 108);
    EXPECT_EQ(picker->viewForRow(1, 0)->frame().midY(), 108 + PickerView::kDefaultRowHeight);
    // A component that does not exist reports -1.
    EXPECT_EQ(picker->selectedRowInComponent(7), -1);
}

TEST_F(PickerViewTest, OnlyRowsAroundTheSelectionExist)
{
    picker->selectRow(2, 0, false);
    // Selecting the third province alone does not refresh wheel 1. The reload is what brings in
    // its 40 cities.
    picker->reloadComponent(1);
    picker->selectRow(20, 1, false);
    EXPECT_EQ(titleAt(20, 1), "市20");
    EXPECT_EQ(titleAt(0, 1), "(none)");
    EXPECT_EQ(titleAt(39, 1), "(none)");
    // With 40 rows, fewer than 12 row views exist, all of them near the selection.
    EXPECT_LT(picker->subviews()[1]->subviews().size(), 12u);
    picker->selectRow(39, 1, false);
    EXPECT_EQ(titleAt(39, 1), "市39");
    EXPECT_EQ(titleAt(20, 1), "(none)");
}

TEST_F(PickerViewTest, SelectionStaysWithinTheRowsOnReload)
{
    struct Case {
        int province;
        int select;
        int expected;
    };
    // Start on 广东 with 40 cities, pick a city, then switch the province without telling the delegate.
    const std::vector<Case> cases { { 1, 30, 2 }, { 0, 30, 0 }, { 2, 5, 5 } };
    // Each case loads 40 cities, selects a city, switches province and reloads. An out-of-range
    // selection clamps to the new last row: 30 becomes 2 under 3 cities and 0 under 1 city, while
    // 5 stays 5 under 40.
    for (auto& c : cases) {
        picker->selectRow(2, 0, false);
        picker->reloadComponent(1);
        picker->selectRow(c.select, 1, false);
        picker->selectRow(c.province, 0, false);
        picker->reloadComponent(1);
        EXPECT_EQ(picker->selectedRowInComponent(1), c.expected) << c.province;
    }
    // The first province now has no cities, so after the reload wheel 1 is empty. Its selection is
    // -1 and stays -1 even when row 3 is asked for.
    places->provinces[0].second.clear();
    picker->selectRow(0, 0, false);
    picker->reloadAllComponents();
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
    picker->selectRow(3, 1, false);
    EXPECT_EQ(picker->selectedRowInComponent(1), -1);
    picker->selectRow(1, 0, false);
    picker->reloadComponent(1);
    // Reloading from -1 into three rows starts on row 0.
    EXPECT_EQ(picker->selectedRowInComponent(1), 0);
    picker->selectRow(99, 1, false);
    // 99 clamps to the last row, 2.
    EXPECT_EQ(picker->selectedRowInComponent(1), 2);
    EXPECT_TRUE(places->calls.empty()); // the program's own choices are not reported
}

TEST_F(PickerViewTest, ADragTurnsOneWheelAndReportsTheNewRow)
{
    picker->selectRow(2, 0, false);
    picker->reloadComponent(1);
    // Three rows up on the city wheel.
    touches.drag({ columnX(1), kMiddle }, { columnX(1), kMiddle - 3 * PickerView::kDefaultRowHeight }, 10);
    EXPECT_EQ(picker->selectedRowInComponent(1), 3);
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_EQ(places->calls, std::vector<std::string> { "1:3" });
    // The new selection is centred at the wheels' middle.
    EXPECT_EQ(picker->viewForRow(3, 1)->frame().midY(), 108);

    // Far past the end settles on the last row; back down to where it was reports nothing.
    touches.drag({ columnX(1), kMiddle }, { columnX(1), kMiddle - 2000 }, 10);
    // A 2000-point drag runs past the end and settles on the last row, 39.
    EXPECT_EQ(picker->selectedRowInComponent(1), 39);
    touches.drag({ columnX(1), kMiddle }, { columnX(1), kMiddle + 2000 }, 10);
    touches.drag({ columnX(1), kMiddle }, { columnX(1), kMiddle - 20 }, 10);
    // After going back to row 0, a 20-point drag settles on row 1.
    EXPECT_EQ(picker->selectedRowInComponent(1), 1);
    places->calls.clear();
    // The log is cleared first, so it must stay empty after this short 12-point drag.
    touches.drag({ columnX(1), kMiddle }, { columnX(1), kMiddle - 12 }, 4);
    EXPECT_TRUE(places->calls.empty());
}

TEST_F(PickerViewTest, AFlickCarriesTheWheelFurther)
{
    picker->selectRow(2, 0, false);
    picker->reloadComponent(1);
    // 64 points over four steps of 0.01 s is fast enough to carry the wheel past the two rows the
    // distance alone would cover.
    touches.drag({ columnX(1), kMiddle }, { columnX(1), kMiddle - 64 }, 4, 0.01); // 1600 points per second
    EXPECT_GT(picker->selectedRowInComponent(1), 2);
}

TEST_F(PickerViewTest, TurningTheProvinceWheelBringsItsCities)
{
    // Only "0:1" is logged, because the delegate's own selectRow on wheel 1 is not reported.
    touches.drag({ columnX(0), kMiddle }, { columnX(0), kMiddle - PickerView::kDefaultRowHeight }, 10);
    EXPECT_EQ(places->calls, std::vector<std::string> { "0:1" });
    EXPECT_EQ(picker->numberOfRowsInComponent(1), 3);
    EXPECT_EQ(titleAt(0, 1), "石家庄");
}

TEST_F(PickerViewTest, ATapOnANeighbourRowSelectsIt)
{
    // A tap two row heights below the middle selects row 2 and reports it.
    touches.tap({ columnX(0), kMiddle + PickerView::kDefaultRowHeight * 2 });
    EXPECT_EQ(picker->selectedRowInComponent(0), 2);
    EXPECT_EQ(places->calls, std::vector<std::string> { "0:2" });
    // Tapping the row that is already selected reports nothing.
    touches.tap({ columnX(0), kMiddle });
    EXPECT_EQ(places->calls.size(), 1u);
}

TEST_F(PickerViewTest, ComponentWidthsFromTheDelegateOrShared)
{
    places->widths = { { 0, 100 } };
    picker->reloadAllComponents();
    EXPECT_EQ(picker->rowSizeForComponent(0), (Size { 100, PickerView::kDefaultRowHeight }));
    // The automatic component gets what is left: 320 minus both side margins, one gap between
    // components, and the fixed 100.
    EXPECT_EQ(picker->rowSizeForComponent(1).width, 320 - 2 * PickerView::kSideMargin - PickerView::kComponentGap - 100);
    // The first column starts one side margin in from the picker's left edge.
    EXPECT_EQ(picker->subviews()[0]->frame().x(), PickerView::kSideMargin);
}

TEST_F(PickerViewTest, DelegateViewsAreShownAndReused)
{
    places->customRows = true;
    picker->selectRow(2, 0, false);
    picker->reloadComponent(1);
    EXPECT_EQ(picker->viewForRow(0, 1)->tag(), 1000);
    picker->selectRow(30, 1, false);
    EXPECT_EQ(picker->viewForRow(30, 1)->tag(), 1030);
    // Moving from row 0 to row 30 frees views of rows far from the selection, and the picker hands
    // them back through `reusing`.
    EXPECT_GT(places->reusedViews, 0);
}

} // namespace
